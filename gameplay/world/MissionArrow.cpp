/*
 * LateUpdate does all the work in one pass: place, aim, tilt, show or hide, then compute the tilt.
 * That tilt is stored in angleOffset and applied by the next frame's pass, so it lags by one
 * frame. Hiding is done by zero scale, which leaves the object active to show itself again later.
 */
#include "gameplay/world/MissionArrow.h"

#include "engine/core/FieldCodec.h"

#include <cmath>

using namespace engine;

PR_REGISTER(MissionArrow) {
    type.Field("target", &MissionArrow::target);
    type.Field("lookTarget", &MissionArrow::lookTarget);
    type.Field("angleOffset", &MissionArrow::angleOffset);
    type.Field("value1", &MissionArrow::value1);
    type.Field("value2", &MissionArrow::value2);
    type.Field("show", &MissionArrow::show);
    type.Field("arrowMat", &MissionArrow::arrowMat);
}

namespace {

// The horizontal part of a direction, of unit length (zero when too short to have one).
Vector3 Flattened(Vector3 v) {
    v.y = 0;
    return v.normalized();
}

}  // namespace

void MissionArrow::ChangeColor(const Color& color) {
    if (arrowMat) arrowMat->SetColor("_Color", color);
}

void MissionArrow::LateUpdate() {
    Transform* look = lookTarget.get();
    if (!look) {
        transform()->set_localScale(Vector3(0, 0, 0));
        return;
    }
    Transform* anchor = target.get();
    if (anchor) transform()->set_position(anchor->position());
    const Vector3 lookAt = look->position();
    transform()->LookAt(lookAt);
    // LookAt also pitches toward a higher or lower target; only the yaw is kept before the tilt
    // goes on.
    transform()->set_eulerAngles(Vector3(0, transform()->eulerAngles().y, 0));
    transform()->Rotate(angleOffset, Space::Self);

    Vector3 level = lookAt;
    level.y = transform()->position().y;
    const float d = Vector3::Distance(transform()->position(), level);
    const bool visible = show && d >= kMinDistance && d <= kMaxDistance;
    transform()->set_localScale(visible ? Vector3(1, 1, 1) : Vector3(0, 0, 0));

    // Tilt for the next frame: pitch when the anchor heads along the arrow, roll when across.
    const Vector3 anchorForward = anchor ? Flattened(anchor->forward()) : Vector3(0, 0, 0);
    // With the default values, 0 or 180 degrees gives h = 1 and tilt x 15, z 0; 90 gives h = 0 and
    // x 0, z 20; 45 gives h = 0.5 and x 7.5, z 10.
    const float a = Vector3::Angle(anchorForward, Flattened(transform()->forward()));
    const float h = std::fabs(a - 90) / 90;
    angleOffset.x = value1 * h;
    angleOffset.z = (1 - h) * value2;
}
