/*
 * Turns a list of weights into shares of 0 to 1 and raises the action whose share a random draw
 * hits. Start, SetActionList and AddActionList rebuild actionRateList, which matches actionList
 * index for index; changing actionList directly leaves the old shares in force. InvokeRandomAction
 * considers the first-time reward before it draws. PlayRewardAnim is independent of the table and
 * only presents and pays a reward.
 */
#include "meta/gift/FlyRewards.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/ports/GetRewardAnim.h"
#include "framework/shell/DeferredCredit.h"

using namespace engine;

PR_REGISTER(FlyRewards) {
    type.Field("onlyFirstGiftReward", &FlyRewards::onlyFirstGiftReward);
    type.Field("GiftFlyRewardFirstTimePrefsKey", &FlyRewards::GiftFlyRewardFirstTimePrefsKey);
    type.Field("firstRewardAction", &FlyRewards::firstRewardAction);
    type.Field("actionList", &FlyRewards::actionList);
    type.Method("InvokeRandomAction", &FlyRewards::InvokeRandomAction);
}

void FlyRewards::Start() {
    if (!actionList.empty()) BuildRates();
}

void FlyRewards::SetActionList(std::vector<FlyRewardAction> actions) {
    actionList = std::move(actions);
    BuildRates();
}

void FlyRewards::AddActionList(FlyRewardAction action, float weight) {
    action.weight = weight;
    actionList.push_back(std::move(action));
    BuildRates();
}

void FlyRewards::BuildRates() {
    actionRateList.clear();
    float s = 0;
    // Shares are laid end to end as running sums and scaled by the total afterwards: weights 1 and
    // 3 give 0 to 1 and 1 to 4, then 0 to 0.25 and 0.25 to 1.
    for (const FlyRewardAction& a : actionList) {
        actionRateList.push_back({s, s + a.weight, a.weight});
        s += a.weight;
    }
    // With all weights zero the division would give NaN; the shares stay 0 to 0 instead and match
    // no draw.
    if (s <= 0) return;
    for (Rate& r : actionRateList) {
        r.from /= s;
        r.to /= s;
        r.weight /= s;
    }
}

float FlyRewards::Draw() {
    // The game's source gives fractions with both ends included; a whole number below 2^24
    // scaled down never reaches 1, where no share lies.
    constexpr int kSteps = 1 << 24;
    return static_cast<float>(Random::Range(0, kSteps)) / static_cast<float>(kSteps);
}

void FlyRewards::InvokeRandomAction() {
    if (firstRewardAction.weight > 0) {
        firstRewardAction.weight = 0;  // considered once per run
        // With onlyFirstGiftReward set, a stored 1 blocks the reward in later runs and the call
        // falls through to the draw. Without it, the first call of a run gives the reward
        // regardless of the stored value.
        if (!onlyFirstGiftReward || PlayerPrefs::GetInt(GiftFlyRewardFirstTimePrefsKey, 0) == 0) {
            PlayerPrefs::SetInt(GiftFlyRewardFirstTimePrefsKey, 1);
            firstRewardAction.action.Invoke();
            return;
        }
    }
    InvokeAction(Draw());
}

bool FlyRewards::InvokeAction(float r) {
    for (size_t i = 0; i < actionRateList.size() && i < actionList.size(); ++i) {
        const Rate& rate = actionRateList[i];
        // The upper end is excluded, so neighbours do not overlap: with shares 0 to 0.25 and 0.25
        // to 1, a draw of exactly 0.25 takes the second. A row of weight zero has an empty share
        // and is not hit.
        if (rate.from <= r && r < rate.to) {
            actionList[i].action.Invoke();
            return true;
        }
    }
    Log::Error("Null Action", this);
    return false;
}

void FlyRewards::PlayRewardAnim(int count, Text* rewardValueText, GetRewardAnim* anim,
                                std::function<void()> rewardValueAction) {
    if (!rewardValueText || !anim) {
        if (rewardValueAction) rewardValueAction();
        return;
    }
    rewardValueText->set_text("+" + std::to_string(count));
    anim->PlayAnim();
    DeferredCredit::After(anim->animTime, std::move(rewardValueAction));
}
