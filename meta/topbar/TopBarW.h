#pragma once
// The garage's top bar: the coin counter's cash button and the shop button open the shop, the
// settings and daily buttons toggle their screens on the widget stack, and the daily button is
// lit while today's advert bonus is still to be taken. A button is selected exactly while its
// screen is the one it opened.
//
//   TopBarW::_instance->OnDailyClick();   // open the daily panel, or close it when open
//
// The bar is a scene object of the garage, never pushed on the stack. It listens to the bus
// messages "SetAllUnchoosed" and "FreshRedPointSymbol" and to the daily bonus's OnGetReward
// while it lives; being destroyed removes all of its listeners.
#include <optional>

#include "engine/core/GameObject.h"
#include "framework/widget/ThreeStateButton.h"
#include "framework/widget/Widget.h"
#include "framework/widget/WidgetName.h"

namespace engine {
class Button;
}

class TopBarW : public Orvix::Widget::Widget {
    PR_TYPE(TopBarW, Orvix::Widget::Widget)
public:
    static constexpr float kRelightDelay = 3.0f;  // seconds of real time
    static constexpr float kCheckDelay = 0.6f;    // seconds of game time

    static engine::Handle<TopBarW> _instance;

    engine::Handle<ThreeStateButton> settingButton, dailyButton;
    engine::Handle<engine::Button> cashButton;

    void OnDailyClick();
    void OnSettingClick();
    void OnCashClick() { OnShopClick(); }
    void OnShopClick();
    void OnBack();
    void SetAllUnchoosed();
    void FreshRedPointSymbol();
    void ChechTweenOverButtonState();
    // The light rule, applied now: lit while today's advert bonus is untaken.
    void RelightDaily();
    // Whether today's advert bonus is still to be taken. The stored flag belongs to the day of
    // the last claim: on a later day the bonus is untaken whatever the flag says, even before
    // the daily panel has run its new-day check.
    static bool TodayAdsRewardUntaken();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // One toggle button's screen: pressed while chosen it closes the screen, else opens it.
    struct PanelToggle {
        Orvix::Widget::WidgetName widget;
        ThreeStateButton* button = nullptr;
        const char* tween = nullptr;  // the button's own tween, played with the screen
        bool keepBelowShown = false;  // the garage stays visible under the screen
        const char* openLog = "";
        const char* closeLog = "";
    };
    void TogglePanel(const PanelToggle& panel);
    struct Bound {
        engine::Handle<engine::Button> button;
        int id = 0;
    };
    Bound BindClick(engine::Button* button, void (TopBarW::*click)());
    Bound daily_, cash_, setting_;
    int rewardListener_ = 0;
    std::optional<bool> dailyLit_;
};
