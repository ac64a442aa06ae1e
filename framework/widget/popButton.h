#pragma once
// A button that pushes one widget (the shop by default), replacing the current top, and then
// raises `btnShow`.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "framework/widget/WidgetName.h"

namespace engine {
class Button;
}

class popButton : public engine::MonoBehaviour {
    PR_TYPE(popButton, engine::MonoBehaviour)
public:
    using popEvent = engine::UIEvent<>;

    Orvix::Widget::WidgetName _tWidgetType = Orvix::Widget::WidgetName::ShopPanel;
    popEvent btnShow;
    engine::Handle<engine::Button> thisBtn;

    void ShopOnClick();

    void Start() override;
};
