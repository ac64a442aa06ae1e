/*
 * Turns clicks on the bar into pushes and pops on the widget stack and keeps the buttons' selected
 * and lit looks in step. Awake attaches the click listeners and Start the bus and reward
 * listeners, and OnDestroy removes clicks and reward by the ids kept from then. Daily and settings
 * clicks share TogglePanel, which decides between opening and closing by the button's own choosed
 * flag, not by looking at the stack. A delayed check after each toggle clears a screen that is
 * still listed but hidden.
 */
#include "meta/topbar/TopBarW.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/uikit/UITween.h"
#include "framework/widget/WidgetManager.h"
#include "meta/daily/DailyBonusControl.h"
#include "meta/daily/DailyDay.h"

// AddObserver, Invoke and InvokeRealtime below name methods by string, spelled as registered here,
// so a rename has to touch both places.
PR_REGISTER(TopBarW) {
    type.Field("settingButton", &TopBarW::settingButton);
    type.Field("dailyButton", &TopBarW::dailyButton);
    type.Field("cashButton", &TopBarW::cashButton);
    type.Method("OnDailyClick", &TopBarW::OnDailyClick);
    type.Method("OnSettingClick", &TopBarW::OnSettingClick);
    type.Method("OnCashClick", &TopBarW::OnCashClick);
    type.Method("OnShopClick", &TopBarW::OnShopClick);
    type.Method("OnBack", &TopBarW::OnBack);
    type.Method("SetAllUnchoosed", &TopBarW::SetAllUnchoosed);
    type.Method("FreshRedPointSymbol", &TopBarW::FreshRedPointSymbol);
    type.Method("ChechTweenOverButtonState", &TopBarW::ChechTweenOverButtonState);
    type.Method("RelightDaily", &TopBarW::RelightDaily);
}

using Orvix::Widget::WidgetManager;
using Orvix::Widget::WidgetName;

engine::Handle<TopBarW> TopBarW::_instance;

// The handle and the listener id are kept together because removal needs both. A missing button
// gives an empty Bound, which OnDestroy skips.
TopBarW::Bound TopBarW::BindClick(engine::Button* button, void (TopBarW::*click)()) {
    if (!button) return {};
    return {button, button->onClick().AddListener(this, click)};
}

void TopBarW::Awake() {
    _instance = this;
    daily_ = BindClick(dailyButton ? dailyButton->_button.get() : nullptr, &TopBarW::OnDailyClick);
    cash_ = BindClick(cashButton.get(), &TopBarW::OnCashClick);
    setting_ = BindClick(settingButton ? settingButton->_button.get() : nullptr, &TopBarW::OnSettingClick);
}

void TopBarW::Start() {
    SetAllUnchoosed();
    auto* center = NotificationCenter::DefaultCenter();
    center->AddObserver(this, "SetAllUnchoosed");
    center->AddObserver(this, "FreshRedPointSymbol");
    rewardListener_ = DailyBonusControl::OnGetReward.AddListener(this, &TopBarW::FreshRedPointSymbol);
    RelightDaily();
}

void TopBarW::OnDestroy() {
    for (Bound* b : {&daily_, &cash_, &setting_})
        if (engine::Button* button = b->button.get()) button->onClick().RemoveListener(b->id);
    // The daily bonus's event is static and outlives every scene.
    if (rewardListener_) DailyBonusControl::OnGetReward.RemoveListener(rewardListener_);
    // Zero marks "not listening", so a second run would not remove the listener again.
    rewardListener_ = 0;
    // Cleared only when it still points here: a newer bar whose Awake has already run keeps its
    // place.
    if (_instance.get() == this) _instance = nullptr;
    DestroyWidget();
}

bool TopBarW::TodayAdsRewardUntaken() {
    if (!DailyBonusControl::HasGotAdsReward()) return true;
    // With the flag set and "NowDay" stored as 120, the bonus counts as taken only while Today()
    // gives 120; on day 121 it is untaken again. A missing "NowDay" reads as 0.
    return engine::PlayerPrefs::GetInt("NowDay", 0) != DailyDay::Today();
}

void TopBarW::RelightDaily() {
    ThreeStateButton* d = dailyButton.get();
    if (!d) return;
    const bool lit = TodayAdsRewardUntaken();
    // Logged on change, so runs read what the player saw.
    if (!dailyLit_ || *dailyLit_ != lit) engine::Log::Info(lit ? "Top bar: daily light on" : "Top bar: daily light off");
    // Empty before the first call, so the starting state is logged too.
    dailyLit_ = lit;
    d->SetLight(lit);
}

// The rule is evaluated when the delay ends, not when the event arrives, so whatever the claim has
// stored by then counts.
void TopBarW::FreshRedPointSymbol() { InvokeRealtime("RelightDaily", kRelightDelay); }

void TopBarW::SetAllUnchoosed() {
    if (ThreeStateButton* d = dailyButton.get()) d->SetChoosed(false);
    if (ThreeStateButton* s = settingButton.get()) s->SetChoosed(false);
}

void TopBarW::TogglePanel(const PanelToggle& panel) {
    ThreeStateButton* button = panel.button;
    // Without a button there is no flag to read, so the call opens the screen.
    if (button && button->choosed) {
        engine::Log::Info(panel.closeLog);
        OnBack();
        if (panel.tween) UITween::HideTween(panel.tween);
    } else if (WidgetManager* m = WidgetManager::Instance()) {
        engine::Log::Info(panel.openLog);
        m->Push(panel.widget, {.isPlayHideTween = true,
                               .lastActive = panel.keepBelowShown,
                               .lastInteractive = false,
                               .firstChild = false,
                               .isPlayShowTween = true});
        // Clearing has to come before choosing, as it would drop the button chosen on the next
        // line as well.
        SetAllUnchoosed();
        if (button) button->SetChoosed(true);
        if (panel.tween) UITween::ShowTween(panel.tween);
    }
    // Scheduled after closing as well as opening, since a hide tween may still be running in both
    // cases.
    Invoke("ChechTweenOverButtonState", kCheckDelay);
}

void TopBarW::OnDailyClick() {
    TogglePanel({.widget = WidgetName::DailyPanel,
                 .button = dailyButton.get(),
                 .keepBelowShown = true,
                 .openLog = "Top bar: daily panel opens",
                 .closeLog = "Top bar: daily panel closes"});
}

void TopBarW::OnSettingClick() {
    TogglePanel({.widget = WidgetName::SettingPanel,
                 .button = settingButton.get(),
                 .tween = "SettingButton",
                 .openLog = "Top bar: settings open",
                 .closeLog = "Top bar: settings close"});
}

// The shop has no selected state on this bar, so a click asks for a push and does not toggle.
void TopBarW::OnShopClick() {
    engine::Log::Info("Top bar: shop opens");
    SetAllUnchoosed();
    if (WidgetManager* m = WidgetManager::Instance())
        m->Push(WidgetName::ShopPanel, {.isPlayHideTween = true,
                                        .lastActive = false,
                                        .lastInteractive = false,
                                        .firstChild = false,
                                        .isPlayShowTween = true});
}

void TopBarW::OnBack() {
    SetAllUnchoosed();
    WidgetManager* m = WidgetManager::Instance();
    // The size check keeps Pop away from an empty stack; the selection is cleared even when
    // nothing is popped.
    if (m && m->nowStackSize() > 0) m->Pop(true);
}

void TopBarW::ChechTweenOverButtonState() {
    WidgetManager* m = WidgetManager::Instance();
    if (!m || m->nowStackSize() == 0) return;
    Orvix::Widget::Widget* top = m->GetTopWidget();
    if (!top || top->gameObject()->activeSelf()) return;
    // Its hide tween ended after it was shown again: it stays listed but nothing shows it.
    m->SetPopOver(top->Id());
    SetAllUnchoosed();
}
