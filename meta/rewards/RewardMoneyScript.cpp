/*
 * Pays coins into the player's data and animates the win panel's figures to match. RewardMoney is
 * the one place here that credits; LevelRewardMultiply first starts the counts on the figures,
 * then pays through it. Each figure's new value is computed from the number its text shows at that
 * moment, so the displayed sums come from the texts and not from the player's data.
 */
#include "meta/rewards/RewardMoneyScript.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/math/Saturating.h"
#include "engine/ui/Text.h"
#include "framework/data/Main.h"
#include "framework/shell/SoundSetting.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/CarParkUICtrl.h"
#include "meta/rewards/TextChangeAnimation.h"

using namespace engine;

PR_REGISTER(RewardMoneyScript) {
    type.Field("showMoney", &RewardMoneyScript::showMoney);
    type.Field("Oextrat", &RewardMoneyScript::Oextrat);
    type.Field("Totaltext", &RewardMoneyScript::Totaltext);
    type.Field("Extratext", &RewardMoneyScript::Extratext);
    type.Field("Oextrat2", &RewardMoneyScript::Oextrat2);
    type.Method("RewardMoney", &RewardMoneyScript::RewardMoney);
    type.Method("LevelRewardMultiply", &RewardMoneyScript::LevelRewardMultiply);
}

// The coins are credited before anything is shown, so a missing showMoney costs only the "+n"
// display.
void RewardMoneyScript::RewardMoney(int num) {
    SoundSetting::PlaySound("Buy");
    if (auto player = Main::Sington()->GetUserData()) player->set_money(SaturatingAdd(player->money(), num));
    Text* shown = showMoney.get();
    if (!shown) return;
    shown->set_text("+" + std::to_string(num));
    GameObject* go = shown->gameObject();
    go->SetActive(true);
    for (UITween* tween : go->GetComponents<UITween>()) {
        tween->SetShow();
        // The call runs 0.1 s later, when the tween may be gone; the handle is resolved again
        // there instead of keeping the raw pointer.
        Handle<UITween> t(tween);
        Scheduler::Get().DelayedCall(tween, kShowDelay, [t] {
            if (UITween* live = t.get()) live->Show();
        }, true);
    }
}

// Example: with a bonus of 20, an extra figure of 20 and a total of 120 count to 40 and 140, and
// 20 coins are paid.
void RewardMoneyScript::LevelRewardMultiply() {
    CarParkGameRule* rule = CarParkGameRule::single.get();
    CarParkUICtrl* hud = rule ? rule->uiCtrl.get() : nullptr;
    if (!hud) {
        Log::Error("RewardMoneyScript: no level to double the time bonus of", this);
        return;
    }
    const int num = hud->nowGameGetMoney;
    // An unreadable figure stops here (logged by GetNume): nothing is paid for it.
    if (TextChangeAnimation* extra = Oextrat.get()) {
        std::optional<int> shown = extra->GetNume();
        if (!shown) return;
        const int value = SaturatingAdd(*shown, num);
        extra->ChangeNum(value);
        Log::InfoF("额外奖励1：{}", value);
    }
    if (TextChangeAnimation* total = Totaltext.get()) {
        std::optional<int> shown = total->GetNume();
        if (!shown) return;
        const int value = SaturatingAdd(*shown, num);
        total->ChangeNum(value);
        Log::InfoF("额外奖励2：{}", value);
    }
    RewardMoney(num);
    transform()->set_localScale(Vector3(0, 0, 0));
}
