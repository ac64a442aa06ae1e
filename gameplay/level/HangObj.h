#pragma once
// A load the helicopter's hook can carry. Hooked, it is a kinematic body riding on the hook's
// connect point; unhooked, a dynamic body at the top level of the scene, falling from where it is.
// Leaving the "Hook" trigger moves it to the top level, still kinematic.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class HookAnimation;

class HangObj : public engine::MonoBehaviour {
    PR_TYPE(HangObj, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> connectPoint;  // not used
    bool isHooked = false;

    static constexpr const char* kHookTag = "Hook";

    // Onto `hook` (the user helicopter's hook when none is given).
    void SetHooked(HookAnimation* hook = nullptr);
    void SetUnHooked(HookAnimation* hook = nullptr);
    void OnTriggerExit(engine::Collider* other) override;
};
