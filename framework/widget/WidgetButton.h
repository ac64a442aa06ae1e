#pragma once
// A button that pushes its widget, or pops it when it is already on top (a tab that is the
// current tab of a composite on top counts). The action runs `actionDelayTime` seconds of real
// time after the press, and the on-top test is made then. With a `widgetStateItem` the tab
// button is marked chosen, every frame, exactly while the widget is on top.
#include "engine/core/MonoBehaviour.h"
#include "framework/widget/ThreeStateButton.h"
#include "framework/widget/WidgetPushData.h"

namespace engine {
class Button;
}

class WidgetButton : public engine::MonoBehaviour {
    PR_TYPE(WidgetButton, engine::MonoBehaviour)
public:
    bool togglePushAndPopClick = true;
    float actionDelayTime = 0;
    engine::Handle<engine::Button> button;
    engine::Handle<ThreeStateButton> widgetStateItem;
    Orvix::Widget::WidgetPushData widgetData;  // no screen until set; replaces the top with both tweens

    void OnButtonClickWithDelay();
    void OnButtonClick();
    void OnPushClick();
    void OnPopClick();
    static bool CheckTopWidget(Orvix::Widget::WidgetName id);

    // Authoring aid: the button on this object.
    void Reset();

    void Start() override;
    void Update() override;
};
