#pragma once
// On the follow-camera rig in helicopter levels: while the view "Camera" is active, the view's
// angle follows the helicopter body's visual pitch and roll, tips down and drops 3 units near a
// fire, and rises with the pitch.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class Helicopter;
class SmoothFollow;

class HelicopterCameraEx : public engine::MonoBehaviour {
    PR_TYPE(HelicopterCameraEx, engine::MonoBehaviour)
public:
    engine::Handle<Helicopter> helicopter;
    engine::Handle<SmoothFollow> scamera;
    engine::Vector3 angleSave;
    engine::Vector3 positionsave;
    engine::Vector3 oldAngleSave;
    engine::Vector3 oldPositionOffset;

    static constexpr const char* kViewName = "Camera";
    static constexpr float kFireTilt = 35;
    static constexpr float kFireDrop = 3;

    void Start() override;
    void Update() override;
    // Takes the rig's target and the active view's offsets afresh (called by name, and 0.5 s
    // after creation).
    void CameraDataFreash();
};
