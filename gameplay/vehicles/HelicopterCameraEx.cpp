/*
 * Writes the helicopter body's tilt into the camera rig's active follow offsets each frame.
 * CameraDataFreash first has to find the rig and save its base offsets; until then Update does
 * nothing. The result is built from the saved base and not from the last frame's value, so the
 * tilt does not add up.
 */
#include "gameplay/vehicles/HelicopterCameraEx.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/SmoothFollow.h"

using namespace engine;

PR_REGISTER(HelicopterCameraEx) {
    type.Field("helicopter", &HelicopterCameraEx::helicopter);
    type.Field("scamera", &HelicopterCameraEx::scamera);
    type.Field("angleSave", &HelicopterCameraEx::angleSave);
    type.Field("positionsave", &HelicopterCameraEx::positionsave);
    type.Field("oldAngleSave", &HelicopterCameraEx::oldAngleSave);
    type.Field("oldPositionOffset", &HelicopterCameraEx::oldPositionOffset);
    type.Method("CameraDataFreash", &HelicopterCameraEx::CameraDataFreash);
}

void HelicopterCameraEx::Start() { Invoke("CameraDataFreash", 0.5f); }

void HelicopterCameraEx::CameraDataFreash() {
    scamera = GetComponent<SmoothFollow>();
    SmoothFollow* rig = scamera.get();
    if (!rig || !rig->target) return;
    // A target without a Helicopter leaves the earlier handle in place.
    if (Helicopter* h = rig->target->gameObject()->GetComponent<Helicopter>()) helicopter = h;
    oldAngleSave = rig->nowFollowData.angleOffset;
    oldPositionOffset = rig->nowFollowData.positionOffset;
}

void HelicopterCameraEx::Update() {
    Helicopter* heli = helicopter.get();
    SmoothFollow* rig = scamera.get();
    if (!heli || !rig || rig->nowFollowData.name != kViewName) return;
    Transform* body = heli->body.get();
    if (!body) return;
    const Vector3 b = body->localEulerAngles();
    // Pitch is added to the saved angle, yaw stays the rig's own, and roll replaces the old value.
    Vector3 angle(b.x + oldAngleSave.x, rig->nowFollowData.angleOffset.y, b.z);
    Vector3 position = oldPositionOffset;
    HelicopterCtrl* equipment = heli->GetComponent<HelicopterCtrl>();
    if (equipment && equipment->HaveFirePoint()) {
        angle.x += kFireTilt;
        position.y -= kFireDrop;
    }
    // Reads 350 degrees as -10. The height then changes by 1 per 13 degrees: 26 raises the camera
    // by 2, -13 lowers it by 1.
    const float pitch = b.x < 180 ? b.x : b.x - 360;
    position.y += 2 * pitch / 26;
    rig->nowFollowData.angleOffset = angle;
    rig->nowFollowData.positionOffset = position;
}
