/*
 * Passes the UI system's press and release callbacks on as events that carry just the pointer id.
 * The events are public, so other code can raise them as well, as PedalKeys does with its own id.
 */
#include "gameplay/vehicles/PointerPressEvents.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;

PR_REGISTER(PointerPressEvents) {
    type.Field("onPointerDown", &PointerPressEvents::onPointerDown);
    type.Field("onPointerUp", &PointerPressEvents::onPointerUp);
}

void PointerPressEvents::OnPointerDown(PointerEventData& eventData) { onPointerDown.Invoke(eventData.pointerId()); }

void PointerPressEvents::OnPointerUp(PointerEventData& eventData) { onPointerUp.Invoke(eventData.pointerId()); }

// Repeated calls on one object return the same component, so listeners gather on one pair of
// events.
PointerPressEvents* PointerPressEvents::On(GameObject* object) {
    if (!object) return nullptr;
    if (auto* existing = object->GetComponent<PointerPressEvents>()) return existing;
    return object->AddComponent<PointerPressEvents>();
}
