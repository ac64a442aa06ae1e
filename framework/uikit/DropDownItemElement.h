#pragma once
// One element of a drop-down list (and the drop-down's display element): a label, a check
// picture shown while it is on, and toggleEvent raised whenever a tap or code flips it. A tap on
// the element flips it (no button is needed on it).
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

class DropDownItemElement : public engine::MonoBehaviour, public engine::IPointerClickHandler {
    PR_TYPE(DropDownItemElement, engine::MonoBehaviour)
public:
    engine::Handle<engine::Image> checkImage;
    engine::Handle<engine::Text> elementText;
    engine::Handle<engine::RectTransform> _elementRect;
    engine::UIEvent<> toggleEvent;
    bool _isOn = true;

    engine::RectTransform* elementRect();
    // Width and height of its rectangle.
    engine::Vector2 size();

    // The label's text (the object's name when it has no label).
    std::string text() const;
    // Sets the label and renames the object to the same text.
    void set_text(const std::string& value);
    bool isOn() const { return _isOn; }
    void set_isOn(bool value) { Toggle(value); }

    void SetToggleWithoutEvent(bool flag);
    void ToggleEvent();
    void UpdateState();
    void Toggle();
    void Toggle(bool flag);
    bool Equals(const std::string& label) const { return text() == label; }
    bool Equals(const DropDownItemElement* other) const { return other && text() == other->text(); }

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
