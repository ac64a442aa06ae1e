/*
 * Switches between two objects by advertisement readiness and turns taps into an advertisement
 * request or a fallback event. A poll writes adStateFlag and, unless forced, re-shows only when it
 * differs from preAdStateFalg, the state last shown. Taps decide by the same flag, hence by the
 * last poll.
 */
#include "meta/rewardads/WatchAdButtonWithTwoStates.h"

#include "engine/core/FieldCodec.h"

#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/AnalyticsEvent.h"
#include "meta/rewardads/RewardAdHub.h"

using namespace engine;

PR_REGISTER(WatchAdButtonWithTwoStates) {
    type.Field("analyticsKeyWord", &WatchAdButtonWithTwoStates::analyticsKeyWord);
    type.Field("availableObject", &WatchAdButtonWithTwoStates::availableObject);
    type.Field("noAvailableObject", &WatchAdButtonWithTwoStates::noAvailableObject);
    type.Field("onNoAvailable", &WatchAdButtonWithTwoStates::onNoAvailable);
    type.Field("OnReward", &WatchAdButtonWithTwoStates::OnReward);
    type.Method("OnClickWatchVideo", &WatchAdButtonWithTwoStates::OnClickWatchVideo);
    type.Method("CheckVidwoAdPreloadState", &WatchAdButtonWithTwoStates::CheckVidwoAdPreloadState);
}

void WatchAdButtonWithTwoStates::ToggleActive(GameObject* object, bool flag) {
    ObjectActivation::ToggleOjectActive(object, flag);
}

void WatchAdButtonWithTwoStates::Awake() {
    if (!enabled()) return;
    // No poll has run here yet, so adStateFlag's start value is shown: false by default, hence the
    // no-ad object.
    ShowState();
}

void WatchAdButtonWithTwoStates::ShowState() {
    ToggleActive(availableObject.get(), adStateFlag);
    ToggleActive(noAvailableObject.get(), !adStateFlag);
    preAdStateFalg = adStateFlag;
}

void WatchAdButtonWithTwoStates::Update() { CheckAdState(false); }

void WatchAdButtonWithTwoStates::CheckAdState(bool ignorePreState) {
    adStateFlag = RewardAdHub::Ready();
    if (ignorePreState || adStateFlag != preAdStateFalg) ShowState();
}

void WatchAdButtonWithTwoStates::OnClickWatchVideo() {
    if (onClickWatchVideoAnalyticsAction) onClickWatchVideoAnalyticsAction();
    // A key word "shop" passes "shop_tap times {0}", with the placeholder left unfilled.
    if (!analyticsKeyWord.empty()) AnalyticsEvent::LogEventCount(analyticsKeyWord + "_" + "tap times {0}");
    if (adStateFlag) RewardAdHub::Watch(this);
    else onNoAvailable.Invoke();
}

void WatchAdButtonWithTwoStates::OnRewardAdCompleted() {
    // Polled before the event, so OnReward's listeners find the objects up to date.
    CheckAdState(false);
    OnReward.Invoke();
}
