/*
 * Copies the physics wheel's world position and rotation onto this object's transform each frame;
 * with no wheel the transform is left alone.
 */
#include "gameplay/vehicles/WheelFollow.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

PR_REGISTER(WheelFollow) { type.Field("wheel", &WheelFollow::wheel); }

void WheelFollow::Update() {
    const WheelCollider* w = wheel.get();
    if (!w) return;
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    transform()->set_position(position);
    transform()->set_rotation(rotation);
}
