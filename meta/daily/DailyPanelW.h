#pragma once
// The daily panel's screen on the widget stack: no creation step of its own (its own tween is
// still found on first use), and destroying it destroys the widget.
#include "framework/widget/Widget.h"

class DailyPanelW : public Orvix::Widget::Widget {
    PR_TYPE(DailyPanelW, Orvix::Widget::Widget)
public:
    void Awake() override {}
    void OnDestroy() override;
};
