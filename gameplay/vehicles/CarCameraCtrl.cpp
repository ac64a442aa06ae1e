/*
 * Blends the current direction from the target toward the wanted one and rebuilds the position
 * from it, so the camera's position carries the state between frames.
 */
#include "gameplay/vehicles/CarCameraCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using namespace engine;

PR_REGISTER(CarCameraCtrl) {
    type.Field("target", &CarCameraCtrl::target);
    type.Field("distance", &CarCameraCtrl::distance);
    type.Field("changeSpeed", &CarCameraCtrl::changeSpeed);
    type.Field("dir", &CarCameraCtrl::dir);
}

void CarCameraCtrl::Update() {
    Transform* t = target.get();
    if (!t) return;
    Vector3 away = transform()->position() - t->position();
    Vector3 d = away.magnitude() < 0.00001f ? Vector3::zero() : away.normalized();
    Vector3 wanted = t->TransformDirection(dir);
    // At changeSpeed 1 a 0.02 s frame closes 2 percent of the gap.
    nownormalized = d + (wanted - d) * Mathf::Clamp01(changeSpeed * Time::deltaTime());
    transform()->set_position(t->position() + distance * nownormalized);
    transform()->LookAt(t);
}
