#pragma once
// The helicopter's hook: lowered and raised by the hook tasks; a load hangs at `connectPoint`.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class HookAnimation : public engine::MonoBehaviour {
    PR_TYPE(HookAnimation, engine::MonoBehaviour)
public:
    engine::Handle<engine::Animator> hookAnimator;
    engine::Handle<engine::Transform> connectPoint;
    engine::Handle<engine::GameObject> HookedObj;  // the load on the hook, or none

    static constexpr const char* kDownState = "HookDown";
    static constexpr const char* kUpState = "HookUp";

    void Start() override;
    void HookPlayDown();
    void HookPlayUp();
};
