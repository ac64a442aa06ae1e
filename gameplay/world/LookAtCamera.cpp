/*
 * Recomputes the rotation from the camera's offset to the object every frame, so a rotation set
 * elsewhere does not last.
 */
#include "gameplay/world/LookAtCamera.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

using namespace engine;

PR_REGISTER(LookAtCamera) { type.Field("angle", &LookAtCamera::angle); }

void LookAtCamera::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 away = transform()->position() - cam->transform()->position();
    away.y = 0;
    // Straight above or below the camera no heading is left; the old rotation stays.
    if (away.magnitude() < 1e-5f) return;
    transform()->set_rotation(Quaternion::Euler(Quaternion::LookRotation(away.normalized()).eulerAngles() - angle));
}
