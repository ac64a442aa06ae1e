#pragma once
// The driver figure turns the wheel with the cross-platform "Horizontal": right, left or idle,
// cross-fading in 0.1 s, and only when its animator is not already in that state.
#include "engine/anim/Animator.h"
#include "engine/core/MonoBehaviour.h"

class DriverMan : public engine::MonoBehaviour {
    PR_TYPE(DriverMan, engine::MonoBehaviour)
public:
    static constexpr const char* kTurnRight = "DriveTurnRight";
    static constexpr const char* kTurnLeft = "DriveTurnLeft";
    static constexpr const char* kIdle = "IdleDrive";
    static constexpr float kFade = 0.1f;

    engine::Handle<engine::Animator> animator;

    void Update() override;
};
