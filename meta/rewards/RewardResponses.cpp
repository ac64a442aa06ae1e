/*
 * Credits reward coins and plays them into the screen's figures. There are two routes: CoinReward
 * hands the amount to DeferredCredit when the pop can play, while the CoinCountRewardWithAnim
 * overloads credit at once and let only the figures wait. On the second route CoinRewardWithAnim
 * and the one-argument overload work out the numbers, the three-argument overload pays and starts
 * the pop, CountIn runs after animTime, and the end of each count calls ToggleWatchAdButton.
 */
#include "meta/rewards/RewardResponses.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/math/Saturating.h"
#include "engine/ui/Text.h"
#include "framework/data/Main.h"
#include "framework/ports/GetRewardAnim.h"
#include "framework/shell/DeferredCredit.h"
#include "framework/shell/SoundSetting.h"
#include "meta/rewardads/WatchAdButtonWithTwoStates.h"
#include "meta/rewardads/WatchAdGetReward.h"
#include "meta/rewards/NumberText.h"

using namespace engine;

namespace {
void AddCoins(int coins) {
    if (auto player = Main::Sington()->GetUserData()) player->set_money(SaturatingAdd(player->money(), coins));
}
}  // namespace

PR_REGISTER(RewardResponses) {
    type.Field("cashAnim", &RewardResponses::cashAnim);
    type.Field("cashAnimText", &RewardResponses::cashAnimText);
    type.Field("TargetText", &RewardResponses::TargetText);
    type.Field("TargetTotalText", &RewardResponses::TargetTotalText);
    type.Field("TargetMultiText", &RewardResponses::TargetMultiText);
    type.Method("CoinReward", &RewardResponses::CoinReward);
    type.Method("CoinRewardWithAnim", &RewardResponses::CoinRewardWithAnim);
    // The name is overloaded, so the cast picks the one-argument version to register.
    type.Method("CoinCountRewardWithAnim",
                static_cast<void (RewardResponses::*)(int)>(&RewardResponses::CoinCountRewardWithAnim));
    type.Method("ToggleWatchAdButton", &RewardResponses::ToggleWatchAdButton);
}

void RewardResponses::Awake() {
    if (GameObject* pop = cashAnim.get()) pop->SetActive(false);
}

GetRewardAnim* RewardResponses::Pop() const {
    GameObject* pop = cashAnim.get();
    return pop ? pop->GetComponent<GetRewardAnim>() : nullptr;
}

// A call takes one of two credits: the deferred one timed to the pop or, when the text or the
// GetRewardAnim is missing, AddCoins right away with the landing sound.
void RewardResponses::CoinReward(int coin) {
    GetRewardAnim* anim = Pop();
    if (cashAnimText && anim) {
        cashAnimText->set_text("+" + std::to_string(coin));
        anim->PlayAnim();
        DeferredCredit::Coins(coin, anim->animTime);
        return;
    }
    AddCoins(coin);
    SoundSetting::PlaySound(DeferredCredit::kLandingSound);
}

void RewardResponses::CoinRewardWithAnim(float pesent) {
    // Parsed before anything is credited: an unreadable figure credits nothing.
    std::optional<int> reward = NumberText::Read(TargetText.get(), "RewardResponses");
    if (!reward) {
        if (!TargetText) Log::Error("RewardResponses: CoinRewardWithAnim without a TargetText", this);
        return;
    }
    // The share is truncated toward zero: a figure of 25 with pesent 0.5 pays 12 and later counts
    // the text from 25 to 37.
    CoinCountRewardWithAnim(*reward, static_cast<int>(static_cast<float>(*reward) * pesent), pesent);
}

// The payout is targetReward; TargetText gives only the value the count starts from. Without a
// TargetText the start is 0 and the coins are still paid, but an unreadable text stops before any
// credit.
void RewardResponses::CoinCountRewardWithAnim(int targetReward) {
    int reward = 0;
    if (TargetText) {
        std::optional<int> shown = NumberText::Read(TargetText.get(), "RewardResponses");
        if (!shown) return;
        reward = *shown;
    }
    CoinCountRewardWithAnim(reward, targetReward, -1);
}

void RewardResponses::CoinCountRewardWithAnim(int reward, int targetReward, float pesent) {
    AddCoins(targetReward);
    if (Text* t = cashAnimText.get()) t->set_text("+" + std::to_string(targetReward));
    GetRewardAnim* anim = Pop();
    // Without a pop the coins stay paid, yet CountIn does not run: the figures keep their values
    // and the watch-ad buttons stay as they are.
    if (!anim) return;
    anim->PlayAnim();
    // The coins are already the player's: only the figures wait for the pop.
    Scheduler::Get().DelayedCall(this, anim->animTime, [this, reward, targetReward, pesent] {
        CountIn(reward, targetReward, pesent);
    }, true);
}

void RewardResponses::CountIn(int reward, int targetReward, float pesent) {
    SoundSetting::PlaySound(DeferredCredit::kLandingSound);
    if (TargetText) {
        SoundSetting::PlaySound("GetReward");
        StartCoroutine(DoAnim(TargetText, reward, SaturatingAdd(reward, targetReward), kRewardCountTime,
                              [this] { ToggleWatchAdButton(); }));
    }
    // With both figures present this count ends first (1 s against 2 s), so ToggleWatchAdButton
    // runs twice.
    if (TargetTotalText) {
        std::optional<int> total = NumberText::Read(TargetTotalText.get(), "RewardResponses");
        if (!total) return;
        StartCoroutine(DoAnim(TargetTotalText, *total, SaturatingAdd(*total, targetReward), kTotalCountTime,
                              [this] { ToggleWatchAdButton(); }));
    }
    if (Text* multi = TargetMultiText.get()) {
        const std::string& shown = multi->text();
        // Drops the leading character, so "x2" parses as 2. The empty check is needed because
        // substr(1) on an empty string throws.
        std::optional<int> m = NumberText::Parse(shown.empty() ? shown : shown.substr(1));
        if (!m) {
            Log::ErrorF("RewardResponses: the text \"{}\" is not a multiplier", shown);
            return;
        }
        // With pesent 0.5 and a shown "x2" the new factor is 1.5 * 2 = 3.
        multi->set_text("x" + FloatToString((pesent + 1) * static_cast<float>(*m)));
    }
}

Routine RewardResponses::DoAnim(Handle<Text> text, int from, int to, float time, std::function<void()> done) {
    return NumberText::Count(text, from, to, time, std::move(done));
}

// Despite the name it only switches off, so a second run, after CountIn's other count, asks for
// the same state again.
void RewardResponses::ToggleWatchAdButton() {
    if (auto* watch = gameObject()->GetComponent<WatchAdGetReward>()) {
        watch->set_enabled(false);
        WatchAdButtonWithTwoStates::ToggleActive(watch->watchAdButton ? watch->watchAdButton->gameObject() : nullptr,
                                                 false);
    }
    if (auto* twoStates = gameObject()->GetComponent<WatchAdButtonWithTwoStates>()) {
        twoStates->set_enabled(false);
        WatchAdButtonWithTwoStates::ToggleActive(twoStates->availableObject.get(), false);
    }
}
