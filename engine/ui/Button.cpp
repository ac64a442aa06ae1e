/*
 * Routes left clicks and calls from code through Press, which raises the event only while the
 * button is active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

PR_REGISTER(Button) {
    type.Field("onClick", Button::onClickField());
    type.Method("Press", &Button::Press);
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    Press();
}

}  // namespace engine
