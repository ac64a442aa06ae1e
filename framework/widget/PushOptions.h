#pragma once
// How one push treats the current top and the new widget. Callers name only what differs from
// the usual replace-the-top push:
//
//   m->Push(WidgetName::ShopPanel);                        // replace the top, both tweens played
//   m->Push(WidgetName::ModesSelectPanel, {.lastActive = true});  // keep it below, not interactable
namespace Orvix::Widget {

struct PushOptions {
    bool isPlayHideTween = true;   // hide a replaced top with its tweens
    bool lastActive = false;       // keep the current top on the stack, visible
    bool lastInteractive = false;  // the interactable flag given to the current top
    bool firstChild = false;       // place the new widget first among its siblings
    bool isPlayShowTween = true;   // show the new widget with its tweens

    bool operator==(const PushOptions&) const = default;
};

}  // namespace Orvix::Widget
