/*
 * Listens to the button on its own object and, on a click, pushes the configured widget before
 * raising the event.
 */
#include "framework/widget/popButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/widget/WidgetManager.h"

PR_REGISTER(popButton) {
    type.Field("_tWidgetType", &popButton::_tWidgetType);
    type.Field("btnShow", &popButton::btnShow);
    type.Method("ShopOnClick", &popButton::ShopOnClick);
}

void popButton::Start() {
    thisBtn = GetComponent<engine::Button>();
    if (engine::Button* b = thisBtn.get()) b->onClick().AddListener(this, &popButton::ShopOnClick);
}

void popButton::ShopOnClick() {
    // The push replaces the top screen and may destroy this button with it, so the event is raised
    // only if the handle still resolves.
    engine::Handle<popButton> self(this);
    if (auto* manager = Orvix::Widget::WidgetManager::Instance())
        manager->Push(_tWidgetType);
    else
        engine::Log::Error("No WidgetManager in this scene to push " + Orvix::Widget::ToString(_tWidgetType), this);
    if (self) btnShow.Invoke();
}
