/*
 * Turns a button press into a push or pop on the widget stack and keeps a tab's chosen mark in
 * step with that stack. Start connects the press to a delayed call, which ends in OnButtonClick;
 * there the stack is asked what is on top before the choice is made. The toggle and the mark use
 * the same test, so they agree on what counts as current.
 */
#include "framework/widget/WidgetButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/DOVirtual.h"
#include "engine/ui/Button.h"
#include "framework/widget/WidgetManager.h"

PR_REGISTER(WidgetButton) {
    type.Field("togglePushAndPopClick", &WidgetButton::togglePushAndPopClick);
    type.Field("actionDelayTime", &WidgetButton::actionDelayTime);
    type.Field("button", &WidgetButton::button);
    type.Field("widgetStateItem", &WidgetButton::widgetStateItem);
    type.Field("widgetData", &WidgetButton::widgetData);
    type.Method("OnButtonClickWithDelay", &WidgetButton::OnButtonClickWithDelay);
    type.Method("OnButtonClick", &WidgetButton::OnButtonClick);
    type.Method("OnPushClick", &WidgetButton::OnPushClick);
    type.Method("OnPopClick", &WidgetButton::OnPopClick);
}

using Orvix::Widget::WidgetManager;

void WidgetButton::Start() {
    if (engine::Button* b = button.get()) b->onClick().AddListener(this, &WidgetButton::OnButtonClickWithDelay);
}

void WidgetButton::Reset() { button = GetComponent<engine::Button>(); }

void WidgetButton::OnButtonClickWithDelay() {
    // The component may be destroyed during the delay, so the callback goes through a handle
    // instead of this.
    engine::Handle<WidgetButton> self(this);
    engine::DOVirtual::DelayedCall(
        actionDelayTime,
        [self] {
            if (WidgetButton* b = self.get()) b->OnButtonClick();
        },
        true)
        ->SetLink(this);
}

void WidgetButton::OnButtonClick() {
    if (togglePushAndPopClick && CheckTopWidget(widgetData.id)) OnPopClick();
    else widgetData.Push();
}

void WidgetButton::OnPushClick() { widgetData.Push(); }

void WidgetButton::OnPopClick() {
    WidgetManager* manager = WidgetManager::Instance();
    // Removes whatever is on top, not widgetData.id by name: if that id is the current tab of a
    // composite, the whole composite goes.
    if (manager && manager->nowStackSize() > 0) manager->Pop(true);
}

bool WidgetButton::CheckTopWidget(Orvix::Widget::WidgetName id) {
    WidgetManager* manager = WidgetManager::Instance();
    return manager && manager->CheckTopWidget(id);
}

void WidgetButton::Update() {
    if (ThreeStateButton* item = widgetStateItem.get()) item->SetChoosed(CheckTopWidget(widgetData.id));
}
