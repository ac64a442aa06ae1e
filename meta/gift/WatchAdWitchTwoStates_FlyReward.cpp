/*
 * Readiness is polled from the advert hub every frame, but the two objects are switched only when
 * the answer differs from the last one shown; a tap goes by that polled flag, so it acts on the
 * state the player sees.
 */
#include "meta/gift/WatchAdWitchTwoStates_FlyReward.h"

#include "engine/core/FieldCodec.h"
#include "framework/extensions/ObjectActivation.h"
#include "meta/rewardads/RewardAdHub.h"

using namespace engine;

PR_REGISTER(WatchAdWitchTwoStates_FlyReward) {
    type.Field("availableObject", &WatchAdWitchTwoStates_FlyReward::availableObject);
    type.Field("noAvailableObject", &WatchAdWitchTwoStates_FlyReward::noAvailableObject);
    type.Field("onNoAvailable", &WatchAdWitchTwoStates_FlyReward::onNoAvailable);
    type.Field("OnReward", &WatchAdWitchTwoStates_FlyReward::OnReward);
    type.Method("OnClickWatchVideo", &WatchAdWitchTwoStates_FlyReward::OnClickWatchVideo);
}

// Forced, because preAdStateFalg starts true: an advert ready at once would otherwise count as no
// change and leave both objects as they were set up.
void WatchAdWitchTwoStates_FlyReward::Awake() { Poll(true); }
void WatchAdWitchTwoStates_FlyReward::Update() { Poll(false); }

void WatchAdWitchTwoStates_FlyReward::Poll(bool always) {
    adStateFlag = RewardAdHub::Ready();
    if (!always && adStateFlag == preAdStateFalg) return;
    ObjectActivation::ToggleOjectActive(availableObject.get(), adStateFlag);
    ObjectActivation::ToggleOjectActive(noAvailableObject.get(), !adStateFlag);
    preAdStateFalg = adStateFlag;
}

void WatchAdWitchTwoStates_FlyReward::OnClickWatchVideo() {
    if (adStateFlag) RewardAdHub::Watch(this);
    else onNoAvailable.Invoke();
}

void WatchAdWitchTwoStates_FlyReward::OnRewardAdCompleted() {
    Poll(false);
    OnReward.Invoke();
}
