/*
 * Turns two bus messages into the matching animator states of the hook; the load and its connect
 * point are only held here for other code.
 */
#include "gameplay/vehicles/HookAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/shell/NotificationCenter.h"

using namespace engine;

PR_REGISTER(HookAnimation) {
    type.Field("hookAnimator", &HookAnimation::hookAnimator);
    type.Field("connectPoint", &HookAnimation::connectPoint);
    type.Field("HookedObj", &HookAnimation::HookedObj);
    type.Method("HookPlayDown", &HookAnimation::HookPlayDown);
    type.Method("HookPlayUp", &HookAnimation::HookPlayUp);
}

// An animator assigned beforehand wins over the one on this object. The observed names equal the
// method names registered above, so they must be changed together.
void HookAnimation::Start() {
    if (!hookAnimator) hookAnimator = GetComponent<Animator>();
    NotificationCenter::DefaultCenter()->AddObserver(this, "HookPlayDown");
    NotificationCenter::DefaultCenter()->AddObserver(this, "HookPlayUp");
}

void HookAnimation::HookPlayDown() {
    if (Animator* a = hookAnimator.get()) a->Play(kDownState);
}
void HookAnimation::HookPlayUp() {
    if (Animator* a = hookAnimator.get()) a->Play(kUpState);
}
