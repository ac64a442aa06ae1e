#pragma once
// One named view of the follow camera rig: how far behind, how fast it eases, which offsets,
// whether it tilts on jumps or may shake. A plain record, copied field by field; the rig always
// works on its own copy, so runtime changes never reach the list it came from. In a template
// every key is optional:
//   {"name": "Camera", "motionType": 0, "distance": 10, "distanceDamping": 5,
//    "rotationVec3Damping": [1, 1, 1], "singleRotationDamping": 1, "usePositionDamping": false,
//    "positionDamping": [0, 0, 0], "useJumpRoateEffect": false, "useShake": false,
//    "useLineRotate": false, "useLineMove": false, "rotateSpeed": [0, 0, 0],
//    "lineMoveSpeed": [0, 0, 0], "jumpRotateValue": 1, "jumpMaxAngle": 20, "jumpMinAngle": -20,
//    "distanceScale": 1, "angleOffset": [0, 0, 0], "positionOffset": [0, 0, 0],
//    "isDetectWall": false, "cullLayer": 0}
#include <string>

#include "engine/core/FieldContext.h"
#include "engine/math/Vector3.h"

// How the rig's rotation eases toward the target's.
enum class CameraMotionType {
    Axle3LerpMode = 0,       // each rotation axis eased on its own
    AxleSingleLerpMode = 1,  // one eased rotation
};

// When the rig moves.
enum class SmoothFollowUpdateType {
    Update = 0,       // each frame
    LateUpdate = 1,   // late in each frame, after all other per-frame work
    FixedUpdate = 2,  // each physics step
};

struct SmoothFollowData {
    std::string name = "Camera";
    CameraMotionType motionType = CameraMotionType::Axle3LerpMode;
    float distance = 10;        // behind the anchor (taken off the offset's z)
    float distanceDamping = 5;  // anchor easing rate, per second
    // Per-axis rotation easing rate; 0 holds that axis at its offset angle.
    engine::Vector3 rotationVec3Damping{1, 1, 1};
    float singleRotationDamping = 1;
    bool usePositionDamping = false;
    // Per-axis position easing rate in the target's frame; 0 snaps that axis.
    engine::Vector3 positionDamping{0, 0, 0};
    bool useJumpRoateEffect = false;
    bool useShake = false;
    bool useLineRotate = false;
    bool useLineMove = false;
    engine::Vector3 rotateSpeed{0, 0, 0};    // degrees per second added to angleOffset
    engine::Vector3 lineMoveSpeed{0, 0, 0};  // units per second added to positionOffset
    float jumpRotateValue = 1;               // degrees of tilt per unit of vertical speed
    float jumpMaxAngle = 20;
    float jumpMinAngle = -20;
    float distanceScale = 1;  // kept with the view; nothing reads it yet
    engine::Vector3 angleOffset{0, 0, 0};
    engine::Vector3 positionOffset{0, 0, 0};
    bool isDetectWall = false;  // kept with the view; no placement rule reads it
    int cullLayer = 0;          // layer mask, kept with the view; no placement rule reads it
};

namespace engine {
template <>
struct FieldCodec<SmoothFollowData> {
    static void Read(const nlohmann::json& j, SmoothFollowData& out, FieldReadContext& ctx);
    static nlohmann::json Write(const SmoothFollowData& v, FieldWriteContext& ctx);
};
}  // namespace engine
