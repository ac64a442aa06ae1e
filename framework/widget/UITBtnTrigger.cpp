/*
 * Funnels three pointer events into Trigger, each passing only when `type` selects it, and sends
 * one show or hide request per name, in list order. Trigger is also registered as a method, and a
 * direct call ignores `type`.
 */
#include "framework/widget/UITBtnTrigger.h"

#include "engine/core/FieldCodec.h"
#include "framework/widget/OrvixUITween.h"

namespace Orvix::Widget {

PR_REGISTER(Orvix::Widget::UITBtnTrigger) {
    type.Field("type", &UITBtnTrigger::type);
    type.Field("useShow", &UITBtnTrigger::useShow);
    type.Field("ids", &UITBtnTrigger::ids);
    type.Method("Trigger", &UITBtnTrigger::Trigger);
}

void UITBtnTrigger::Trigger() {
    // Copies: a shown tween's activation callbacks may edit or destroy this trigger.
    const bool show = useShow;
    for (const std::string& name : std::vector<std::string>(ids)) {
        // Passing true for `ingorePreState` lets a repeated click replay tweens already in the
        // requested state.
        if (show) UITween::ShowTween(name, true);
        else UITween::HideTween(name, true);
    }
}

void UITBtnTrigger::OnPointerClick(engine::PointerEventData&) {
    if (type == UITweenButtonEventType::OnClick) Trigger();
}

void UITBtnTrigger::OnPointerUp(engine::PointerEventData&) {
    if (type == UITweenButtonEventType::OnUp) Trigger();
}

void UITBtnTrigger::OnPointerDown(engine::PointerEventData&) {
    if (type == UITweenButtonEventType::OnDown) Trigger();
}

}  // namespace Orvix::Widget
