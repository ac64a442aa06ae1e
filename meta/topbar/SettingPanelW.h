#pragma once
// The settings screen on the widget stack (sound and music switches, the driving-control
// layout). Hiding it takes the settings button's highlight (the tween "SettingButton") away.
#include "framework/widget/Widget.h"

class SettingPanelW : public Orvix::Widget::Widget {
    PR_TYPE(SettingPanelW, Orvix::Widget::Widget)
public:
    void OnShow() {}
    void OnHide();

    void Awake() override {}
    void OnDestroy() override;
};
