#pragma once
// A selectable that raises onClick when clicked (pressed and released on it) while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    PR_TYPE(Button, Selectable)
public:
    using ButtonClickedEvent = UIEvent<>;

    ButtonClickedEvent& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code (as a submit key would).
    void Press();

    static auto onClickField() { return &Button::onClick_; }

private:
    ButtonClickedEvent onClick_;
};

}  // namespace engine
