#pragma once
// The press and release of a finger on a UI element, as events carrying the finger id. The
// on-screen driving controls hang on these: a pedal is held from the finger's down to that same
// finger's up, wherever the finger has wandered meanwhile. In a template:
//   {"type": "PointerPressEvents", "fields": {
//      "onPointerDown": [{"target": {"ref": "Panel/Gas", "component": "DpadAxis"}, "method": "OnPointerDown"}],
//      "onPointerUp":   [{"target": {"ref": "Panel/Gas", "component": "DpadAxis"}, "method": "OnPointerUp"}]}}
// (a method taking an int receives the finger id).
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

class PointerPressEvents : public engine::MonoBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
    PR_TYPE(PointerPressEvents, engine::MonoBehaviour)
public:
    engine::UIEvent<int> onPointerDown;
    engine::UIEvent<int> onPointerUp;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The one on `object`, added when missing.
    static PointerPressEvents* On(engine::GameObject* object);
};
