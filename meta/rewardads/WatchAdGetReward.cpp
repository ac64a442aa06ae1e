/*
 * Runs a rewarded offer through three states with a button for each: waiting, ready and no
 * advertisement. Start restores the state from the stored cool-down, Update polls readiness and
 * counts the wait down, and OnRewardAdCompleted counts a reward before raising OnReward.
 * RewardCoolDown is built anew from keyWord and waitTime at each use, while this object holds the
 * flags, lastTime and the repeat lock keepTime.
 */
#include "meta/rewardads/WatchAdGetReward.h"

#include "engine/core/FieldCodec.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/extensions/ObjectActivation.h"
#include "meta/rewardads/RewardAdHub.h"
#include "meta/rewardads/RewardCoolDown.h"
#include "meta/rewardads/WatchAdGetRewardButtonEffect.h"

using namespace engine;

PR_REGISTER(WatchAdGetReward) {
    type.Field("keyWord", &WatchAdGetReward::keyWord);
    type.Field("watchAdButton", &WatchAdGetReward::watchAdButton);
    type.Field("waitAdButton", &WatchAdGetReward::waitAdButton);
    type.Field("noAdButton", &WatchAdGetReward::noAdButton);
    type.Field("text", &WatchAdGetReward::text);
    type.Field("watchTimes", &WatchAdGetReward::watchTimes);
    type.Field("waitTime", &WatchAdGetReward::waitTime);
    type.Field("OnReward", &WatchAdGetReward::OnReward);
    type.Field("autoAddWatchAdButtonEffect", &WatchAdGetReward::autoAddWatchAdButtonEffect);
    type.Method("OnWatchVideo", &WatchAdGetReward::OnWatchVideo);
}

namespace {
std::string TwoDigits(long long v) {
    char buf[24];
    // The sign is added apart from the padding: -5 gives "-05", where %02lld alone would give
    // "-5".
    std::snprintf(buf, sizeof buf, "%02lld", v < 0 ? -v : v);
    return (v < 0 ? "-" : "") + std::string(buf);
}
}  // namespace

void WatchAdGetReward::Start() {
    // Only the watch button pulses; the other two get the effect for the press reaction alone.
    if (autoAddWatchAdButtonEffect) {
        if (Button* b = watchAdButton.get()) b->gameObject()->AddComponent<WatchAdGetRewardButtonEffect>();
        for (Button* b : {waitAdButton.get(), noAdButton.get()})
            if (b) b->gameObject()->AddComponent<WatchAdGetRewardButtonEffect>()->IsAnimate = false;
    }
    if (Button* b = watchAdButton.get()) b->onClick().AddListener(this, &WatchAdGetReward::OnWatchVideo);
    nowAdState = RewardAdHub::Ready();
    const RewardCoolDown coolDown{keyWord, waitTime};
    if (coolDown.CanWatch()) {
        wait = false;
    } else if (coolDown.ReadLastTime(lastTime)) {
        wait = true;
    } else {
        // Watching is barred without a readable start time, so no wait could be measured; the bar
        // is lifted.
        wait = false;
        coolDown.SetCanWatch(true);
    }
    ShowButtons();
}

// With wait true the first two conditions fail whatever nowAdState is, so the three buttons
// exclude each other.
void WatchAdGetReward::ShowButtons() {
    if (Button* b = watchAdButton.get()) ObjectActivation::ToggleOjectActive(b->gameObject(), nowAdState && !wait);
    if (Button* b = noAdButton.get()) ObjectActivation::ToggleOjectActive(b->gameObject(), !nowAdState && !wait);
    if (Button* b = waitAdButton.get()) ObjectActivation::ToggleOjectActive(b->gameObject(), wait);
}

void WatchAdGetReward::Update() {
    nowAdState = RewardAdHub::Ready();
    if (wait) {
        const RewardCoolDown coolDown{keyWord, waitTime};
        const float r = static_cast<float>(coolDown.Remaining(lastTime));
        if (Text* t = text.get()) {
            // 125.7 s gives m = 2 and s = 5, shown as "02:05"; both casts drop the fraction.
            const long long m = static_cast<long long>(r / 60);
            const long long s = static_cast<long long>(r - 60.0f * static_cast<float>(m));
            t->set_text(TwoDigits(m) + ":" + TwoDigits(s));
        }
        if (r <= 0) {
            wait = false;
            coolDown.SetCanWatch(true);
        }
    }
    // Comes after the countdown, so the end of a wait shows in the same frame.
    ShowButtons();
    if (keepTime > 0) keepTime -= Time::unscaledDeltaTime();
}

void WatchAdGetReward::OnWatchVideo() { RewardAdHub::Watch(this); }

void WatchAdGetReward::OnRewardAdCompleted() {
    if (keepTime > 0) return;  // the same reward reported twice
    keepTime = 0.5f;
    const RewardCoolDown coolDown{keyWord, waitTime};
    wait = coolDown.CountReward(watchTimes);
    nowAdState = RewardAdHub::Ready();
    // A wait needs a start time to count from; lastTime is read again here for the countdown in
    // Update.
    if (!coolDown.ReadLastTime(lastTime)) wait = false;
    ShowButtons();
    OnReward.Invoke();
}
