/*
 * Keeps an on/off state for one list entry and mirrors it in a check picture. A tap flips the
 * state, then toggleEvent runs, and the picture follows last, so listeners already read the new
 * state. SetToggleWithoutEvent skips the listeners, so code can set an entry without being called
 * back.
 */
#include "framework/uikit/DropDownItemElement.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

using namespace engine;

PR_REGISTER(DropDownItemElement) {
    type.Field("checkImage", &DropDownItemElement::checkImage);
    type.Field("elementText", &DropDownItemElement::elementText);
    type.Field("_elementRect", &DropDownItemElement::_elementRect);
    type.Field("toggleEvent", &DropDownItemElement::toggleEvent);
    type.Field("_isOn", &DropDownItemElement::_isOn);
    type.Method("SetToggleWithoutEvent", &DropDownItemElement::SetToggleWithoutEvent);
    type.Method("ToggleEvent", &DropDownItemElement::ToggleEvent);
    type.Method("UpdateState", &DropDownItemElement::UpdateState);
    // Without an argument it flips; with one it sets.
    type.info().AddMethod({"Toggle", true, [](Object* o, const Variant& v) {
                               auto* e = static_cast<DropDownItemElement*>(o);
                               if (v.IsEmpty()) e->Toggle();
                               else e->Toggle(v.AsBool());
                           }});
}

// Looked up on first use and kept; it stays null when the transform is not a RectTransform, and
// size() then gives 0 by 0.
RectTransform* DropDownItemElement::elementRect() {
    if (!_elementRect) _elementRect = dynamic_cast<RectTransform*>(transform());
    return _elementRect.get();
}

Vector2 DropDownItemElement::size() {
    RectTransform* rt = elementRect();
    if (!rt) return Vector2(0, 0);
    Rect r = rt->rect();
    return Vector2(r.width, r.height);
}

std::string DropDownItemElement::text() const {
    if (Text* label = elementText.get()) return label->text();
    return gameObject()->name();
}

void DropDownItemElement::set_text(const std::string& value) {
    if (Text* label = elementText.get()) label->set_text(value);
    // text() falls back to this name, so an element without a label still returns what was set and
    // Equals still matches.
    gameObject()->set_name(value);
}

void DropDownItemElement::SetToggleWithoutEvent(bool flag) {
    _isOn = flag;
    UpdateState();
}

void DropDownItemElement::ToggleEvent() {
    // A listener may destroy this element, so the handle is checked before its members are touched
    // again.
    Handle<DropDownItemElement> self(this);
    toggleEvent.Invoke();
    if (self) UpdateState();
}

void DropDownItemElement::UpdateState() {
    Image* check = checkImage.get();
    if (!check) return;
    // A check picture on the element's own object is switched, not its object (which is the
    // whole element).
    if (check->gameObject() == gameObject()) check->set_enabled(_isOn);
    else check->gameObject()->SetActive(_isOn);
}

void DropDownItemElement::Toggle() {
    _isOn = !_isOn;
    ToggleEvent();
}

void DropDownItemElement::Toggle(bool flag) {
    // Setting the state it already has raises nothing: Toggle(true) on an element that is on ends
    // here.
    if (flag == _isOn) return;
    _isOn = flag;
    ToggleEvent();
}

void DropDownItemElement::OnPointerClick(PointerEventData&) { Toggle(); }
