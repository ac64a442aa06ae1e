/*
 * Trades a watched advertisement for the OnReward event. Start wires the watch button, Update
 * polls readiness into the two buttons and runs keepTime down, and OnRewardAdCompleted uses
 * keepTime to drop a repeated report.
 */
#include "meta/rewardads/WatchADsGetRewardNoWait.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/extensions/ObjectActivation.h"
#include "meta/rewardads/RewardAdHub.h"

using namespace engine;

PR_REGISTER(WatchADsGetRewardNoWait) {
    type.Field("watchAdButton", &WatchADsGetRewardNoWait::watchAdButton);
    type.Field("noAdButton", &WatchADsGetRewardNoWait::noAdButton);
    type.Field("OnReward", &WatchADsGetRewardNoWait::OnReward);
    type.Method("OnWatchVideo", &WatchADsGetRewardNoWait::OnWatchVideo);
}

void WatchADsGetRewardNoWait::ShowButtons(bool ready) {
    if (Button* b = watchAdButton.get()) ObjectActivation::ToggleOjectActive(b->gameObject(), ready);
    if (Button* b = noAdButton.get()) ObjectActivation::ToggleOjectActive(b->gameObject(), !ready);
}

void WatchADsGetRewardNoWait::Start() {
    if (Button* b = watchAdButton.get()) b->onClick().AddListener(this, &WatchADsGetRewardNoWait::OnWatchVideo);
    nowAdState = RewardAdHub::Ready();
    ShowButtons(nowAdState);
}

void WatchADsGetRewardNoWait::Update() {
    const bool ready = RewardAdHub::Ready();
    if (ready) nowAdState = true;
    ShowButtons(ready);
    // Unscaled time lets the lock run out even while the time scale is zero.
    if (keepTime > 0) keepTime -= Time::unscaledDeltaTime();
}

void WatchADsGetRewardNoWait::OnWatchVideo() { RewardAdHub::Watch(this); }

void WatchADsGetRewardNoWait::OnRewardAdCompleted() {
    if (keepTime > 0) return;
    // Set before OnReward is raised, so a report made from inside a listener is dropped too. A
    // repeat 0.3 s later still finds about 0.2 s left.
    keepTime = 0.5f;
    nowAdState = false;
    ShowButtons(false);
    OnReward.Invoke();
}
