/*
 * Drag and scroll events change the angles or the scale, then rebuild the rotation from X and Y,
 * so a rotation set elsewhere lasts only until the next event.
 */
#include "gameplay/vehicles/CameraRotation.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;

PR_REGISTER(CameraRotation) {
    type.Field("X", &CameraRotation::X);
    type.Field("Y", &CameraRotation::Y);
    type.Field("Speed", &CameraRotation::Speed);
    type.Field("MaxY", &CameraRotation::MaxY);
    type.Field("MinY", &CameraRotation::MinY);
}

void CameraRotation::Awake() { ApplyRotation(); }

void CameraRotation::OnDrag(PointerEventData& eventData) {
    // Adding 360 first keeps small backward turns in range: X 10 with a step of -30 gives 340.
    X = std::fmod(X + Speed * eventData.delta().x + 360.0f, 360.0f);
    if (X < 0) X += 360.0f;  // a drag of more than a whole turn in one event
    Y = Mathf::Clamp(Y + Speed * eventData.delta().y, MinY, MaxY);
    ApplyRotation();
}

void CameraRotation::OnScroll(PointerEventData& eventData) {
    // Steps multiply: a scroll of 1 scales by about 1.01, and a scroll of -1 undoes it.
    transform()->set_localScale(transform()->localScale() * std::pow(0.99f, -eventData.scrollDelta().y));
    ApplyRotation();
}

void CameraRotation::ApplyRotation() { transform()->set_rotation(Quaternion::Euler(0, X, 0) * Quaternion::Euler(Y, 0, 0)); }
