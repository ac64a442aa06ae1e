/*
 * Pays shop coins for watched advertisements and limits them with a cool-down. Start restores a
 * wait from the preferences, Update follows readiness and ends the wait, and a tap goes to
 * RewardAdHub::Watch, whose reward comes back through OnRewardAdCompleted. The flag wait takes
 * precedence over nowAdState: Update passes readiness on to the tweens only when no wait runs.
 */
#include "meta/rewardads/ShopWacthAd.h"

#include "engine/core/FieldCodec.h"

#include <cmath>

#include "framework/data/Main.h"
#include "framework/uikit/UITween.h"
#include "meta/rewardads/RewardAdHub.h"
#include "meta/rewardads/RewardCoolDown.h"

using namespace engine;

PR_REGISTER(ShopWacthAd) {
    type.Field("text", &ShopWacthAd::text);
    type.Field("coinCount", &ShopWacthAd::coinCount);
    type.Method("OnWatchVideo", &ShopWacthAd::OnWatchVideo);
}

namespace {
const RewardCoolDown kShopCoolDown{"", ShopWacthAd::kWaitTime};
}

void ShopWacthAd::ShowReadiness(bool ready) {
    if (ready) {
        UITween::SetTweenTarget("WatchAd");
        UITween::SetTweenHide("NoAdToWatch");
    } else {
        UITween::SetTweenHide("WatchAd");
        UITween::SetTweenTarget("NoAdToWatch");
    }
    UITween::SetTweenHide("Wait");
}

void ShopWacthAd::Start() {
    nowAdState = RewardAdHub::Ready();
    if (kShopCoolDown.CanWatch() || !kShopCoolDown.ReadLastTime(lastTime)) {
        // Watching is barred but no start time can be read, so there is nothing to count from; the
        // bar is lifted instead.
        if (!kShopCoolDown.CanWatch()) kShopCoolDown.SetCanWatch(true);
        wait = false;
        ShowReadiness(nowAdState);
        return;
    }
    wait = true;
    UITween::SetTweenHide("WatchAd");
    UITween::SetTweenHide("NoAdToWatch");
    UITween::SetTweenTarget("Wait");
}

void ShopWacthAd::Update() {
    if (!nowAdState && RewardAdHub::Ready()) {
        nowAdState = true;
        // During a wait readiness is only noted; ShowReadiness shows it once the wait ends.
        if (!wait) {
            UITween::SetTweenTarget("WatchAd");
            UITween::SetTweenHide("NoAdToWatch");
            UITween::SetTweenHide("Wait");
        }
    }
    if (!wait) return;
    // 61 s left gives 2 and 60 s gives 1.
    const double r = kShopCoolDown.Remaining(lastTime);
    // Whole minutes, any part of a minute counting as one.
    if (Text* t = text.get()) t->set_text(std::to_string(static_cast<long long>(std::ceil(r / 60))));
    if (r <= 0) {
        wait = false;
        kShopCoolDown.SetCanWatch(true);
        ShowReadiness(nowAdState);
    }
}

void ShopWacthAd::OnWatchVideo() { RewardAdHub::Watch(this); }

void ShopWacthAd::OnRewardAdCompleted() {
    auto player = Main::Sington()->GetUserData();
    player->set_money(player->money() + coinCount);
    wait = kShopCoolDown.CountReward(kWatchTimes);
    // Cleared so that the next ready poll in Update counts as a change and, with no cool-down
    // running, swaps "Wait" for "WatchAd".
    nowAdState = false;
    if (!kShopCoolDown.ReadLastTime(lastTime)) wait = false;
    UITween::SetTweenHide("WatchAd");
    UITween::SetTweenHide("NoAdToWatch");
    UITween::SetTweenTarget("Wait");
}
