/*
 * Supplies the gift's reward table and pays the rewards out. A hit in the table calls GasReward,
 * which shows a tip in the dialog of the FlyRewardControl on the same object; its OK runs the pay
 * closure, which plays the pop and credits the player. AddMoney takes the same path with cash.
 * Start also decides by the game mode whether this object stays active.
 */
#include "meta/gift/FlyRewardsDemo.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/Text.h"
#include "engine/math/Saturating.h"
#include "framework/data/Main.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/ModeInfo.h"
#include "framework/ports/OilAdder.h"
#include "meta/gift/DialogPanel_FlyReward.h"
#include "meta/gift/FlyRewardControl.h"
#include "meta/gift/FlyRewards.h"

using namespace engine;

PR_REGISTER(FlyRewardsDemo) {
    type.Field("FlyRewardsAciton", &FlyRewardsDemo::FlyRewardsAciton);
    type.Field("moneyRewardText", &FlyRewardsDemo::moneyRewardText);
    type.Field("moneyRewarAnim", &FlyRewardsDemo::moneyRewarAnim);
    type.Field("oilRewardText", &FlyRewardsDemo::oilRewardText);
    type.Field("oilRewarAnim", &FlyRewardsDemo::oilRewarAnim);
    type.Field("goldRewardText", &FlyRewardsDemo::goldRewardText);
    type.Field("goldRewarAnim", &FlyRewardsDemo::goldRewarAnim);
    type.Field("hpRewardText", &FlyRewardsDemo::hpRewardText);
    type.Field("hpRewarAnim", &FlyRewardsDemo::hpRewarAnim);
    type.Method("AddMoney", &FlyRewardsDemo::AddMoney);
    type.Method("GasReward", &FlyRewardsDemo::GasReward);
}

void FlyRewardsDemo::Start() {
    // A repeated call would otherwise replace the table and apply the mode to the object's active
    // state again.
    if (InitRewardFlag) return;
    InitRewardFlag = true;
    for (GetRewardAnim* pop : {moneyRewarAnim.get(), oilRewarAnim.get(), goldRewarAnim.get(), hpRewarAnim.get()})
        if (pop && pop->gameObject()->activeSelf()) pop->gameObject()->SetActive(false);
    if (FlyRewards* table = FlyRewardsAciton.get()) {
        FlyRewardAction gas;
        // kGasReward serves twice, as the row's weight and as the percentage paid. Being the only
        // row, it gets the whole share 0 to 1, so each draw gives fuel whatever the positive
        // weight; a second row would make the 100 count as a proportion.
        gas.weight = kGasReward;
        gas.action.AddListener(this, [this] { GasReward(kGasReward); });
        std::vector<FlyRewardAction> actions;
        actions.push_back(std::move(gas));
        table->SetActionList(std::move(actions));
    }
    ModeInfo* modes = ModeInfo::GetSington();
    // Without a ModeInfo the mode counts as career, so the gift is switched off.
    const bool career = !modes || modes->nowModeType() == ModeTypes::LevelMode;
    gameObject()->SetActive(!career);
}

std::string FlyRewardsDemo::GasText(float pesent) {
    // From 100 up the tip speaks of a full tank; below that it names the percentage, in green.
    if (pesent >= 100) return "You got full Gas.";
    return fmt::format("You got <color=green>{0}%</color> Gas.", FloatToString(pesent));
}

namespace {
DialogPanel_FlyReward* Dialog(Component* self) {
    auto* control = self->GetComponent<FlyRewardControl>();
    return control ? control->dialogPanel_FlyReward.get() : nullptr;
}
}  // namespace

void FlyRewardsDemo::GasReward(float pesent) {
    DialogPanel_FlyReward* dialog = Dialog(this);
    Handle<FlyRewardsDemo> self(this);
    // The closure may run when this object is already gone. Text and pop are then null, which
    // makes PlayRewardAnim pay at once, so the reward is not lost with the object. The inner
    // closure needs only the amount, not this object.
    auto pay = [self, pesent] {
        FlyRewardsDemo* s = self.get();
        // The cast drops the fraction for the displayed text only: 12.5 shows as +12, while 12.5
        // is what the payout passes on.
        FlyRewards::PlayRewardAnim(static_cast<int>(pesent), s ? s->oilRewardText.get() : nullptr,
                                   s ? s->oilRewarAnim.get() : nullptr, [pesent] {
                                       if (OilAdder* oil = OilAdder::GetSington()) oil->WatchADsdPlayerLife(pesent);
                                   });
    };
    // The tip's OK button triggers the payment; with no dialog to press it in, the reward is paid
    // right away.
    if (dialog) dialog->ShowInfo(GasText(pesent), pay, true);
    else pay();
}

void FlyRewardsDemo::AddMoney(int count) {
    DialogPanel_FlyReward* dialog = Dialog(this);
    Handle<FlyRewardsDemo> self(this);
    // As in GasReward, the handle lets the cash be paid even after this object is gone, just
    // without the pop.
    auto pay = [self, count] {
        FlyRewardsDemo* s = self.get();
        FlyRewards::PlayRewardAnim(count, s ? s->moneyRewardText.get() : nullptr, s ? s->moneyRewarAnim.get() : nullptr,
                                   [count] {
                                       // The balance is read when the payout lands, so money
                                       // earned or spent while the dialog and the pop were showing
                                       // is kept. The saturating sum keeps a large balance from
                                       // overflowing.
                                       if (auto player = Main::Sington()->GetUserData())
                                           player->set_money(SaturatingAdd(player->money(), count));
                                   });
    };
    if (dialog) dialog->ShowInfo(fmt::format("You got <color=green>{}</color> cash.", count), pay, true);
    else pay();
}
