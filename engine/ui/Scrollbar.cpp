/*
 * Turns pointer input into a value from 0 to 1 and shows that value by moving the handle's anchors
 * inside its parent. Drags, held presses and set_value all end in Set, which stores the clamped
 * value, redraws and then notifies. The stored value_ is unsnapped, while value() applies the
 * steps, so readers and listeners get the snapped number. A press starts the stepping that Update
 * repeats, and the start of a drag ends it.
 */
#include "engine/ui/Scrollbar.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/RectAxis.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIProperty.h"

namespace engine {

// direction and numberOfSteps go through their setters, while value and size are bound straight to
// the members. OnEnable therefore clamps value_ again.
PR_REGISTER(Scrollbar) {
    type.Field("handleRect", Scrollbar::handleRectField());
    ui::Property<Scrollbar::Direction>(
        type, "direction", [](const Scrollbar& s) { return s.direction(); },
        [](Scrollbar& s, Scrollbar::Direction d) { s.set_direction(d); });
    type.Field("value", Scrollbar::valueField());
    type.Field("size", Scrollbar::sizeField());
    ui::Property<int>(
        type, "numberOfSteps", [](const Scrollbar& s) { return s.numberOfSteps(); },
        [](Scrollbar& s, int v) { s.set_numberOfSteps(v); });
    type.Field("onValueChanged", Scrollbar::onValueChangedField());
}

using rectaxis::AxisOf;
using rectaxis::AxisRef;
using rectaxis::ParentRect;

void Scrollbar::set_handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}
void Scrollbar::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Scrollbar::set_size(float v) {
    size_ = Mathf::Clamp01(v);
    UpdateVisuals();
}
// Set returns early when the value is unchanged, so the handle is refreshed explicitly for the new
// snapping.
void Scrollbar::set_numberOfSteps(int v) {
    numberOfSteps_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Scrollbar::value() const {
    float v = value_;
    // n steps leave n - 1 gaps. With 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. The test
    // for more than 1 also avoids dividing by zero.
    if (numberOfSteps_ > 1) v = std::round(v * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float input, bool sendCallback) {
    float old = value();
    value_ = Mathf::Clamp01(input);
    // Compares snapped values: a small change is stored in value_ but causes no redraw or callback
    // until it reaches another step.
    if (old == value()) return;
    // The handle moves first, so listeners see it already in place.
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(value());
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    value_ = Mathf::Clamp01(value_);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    // Anchors are relative to the parent, so without one there is nothing to place.
    if (!ParentRect(handle)) return;
    const int a = axis();
    Vector2 aMin(0, 0), aMax(1, 1);
    // The handle fills size_ of the bar, so only the rest is travel. Value 0.5 with size 0.2 gives
    // 0.4, and anchors from 0.4 to 0.6.
    float movement = Mathf::Clamp01(value()) * (1 - size_);
    if (reverseValue()) {
        AxisRef(aMin, a) = 1 - movement - size_;
        AxisRef(aMax, a) = 1 - movement;
    } else {
        AxisRef(aMin, a) = movement;
        AxisRef(aMax, a) = movement + size_;
    }
    handle->set_anchorMin(aMin);
    handle->set_anchorMax(aMax);
}

bool Scrollbar::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button() == PointerEventData::InputButton::Left;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    // Cleared before the checks, so beginning a drag with any button ends the stepping.
    pointerDownAndNotDragging_ = false;
    if (!MayDrag(e)) return;
    RectTransform* handle = handleRect_.get();
    if (!ParentRect(handle)) return;
    // Stays zero when the press was beside the handle, and the handle then centres on the pointer.
    offset_ = Vector2::zero();
    const Vector2 press = e.pointerPressRaycast().screenPosition;
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, press)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, press, nullptr, local))
            offset_ = local - handle->rect().center();
    }
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect_.get();
    RectTransform* container = ParentRect(handle);
    if (!container) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position(), nullptr, local)) return;
    Vector2 handleCenter = local - offset_ - container->rect().position();
    // Steps back from the handle's centre by half its anchored size, leaving out the sizeDelta
    // padding. On a 200 wide bar with size 0.2, a centre at 100 gives a corner at 80, and 80 / 160
    // is 0.5.
    Vector2 handleCorner = handleCenter - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    const int a = axis();
    float parentSize = AxisOf(container->rect().size(), a);
    float remaining = parentSize * (1 - size_);
    // A handle as long as the bar has no travel, and the division below would fail.
    if (remaining <= 0) return;
    float v = AxisOf(handleCorner, a) / remaining;
    set_value(Mathf::Clamp01(reverseValue() ? 1 - v : v));
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

// Without the threshold, the handle follows even the smallest movement.
void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.set_useDragThreshold(false); }

void Scrollbar::ClickRepeatStep() {
    RectTransform* handle = handleRect_.get();
    // Stepping stops once the handle has arrived under the press.
    if (!handle || RectTransformUtility::RectangleContainsScreenPoint(handle, pressPosition_)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressPosition_, nullptr, local)) return;
    float coord = AxisOf(local, axis());
    float change = coord < 0 ? size_ : -size_;
    // A press on the low side of the handle lowers the value by one handle size, or raises it when
    // reversed. Starting from the unsnapped value_ lets small steps add up: with 5 steps and size
    // 0.1, value() stays 0 at 0.1 and becomes 0.25 at 0.2.
    float v = value_ + (reverseValue() ? change : -change);
    // Rounding to four decimals keeps repeated additions from gathering float error.
    v = std::round(Mathf::Clamp01(v) * 10000.0f) / 10000.0f;
    set_value(v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    // The base call sets isPointerDown_, which Update also requires.
    Selectable::OnPointerDown(e);
    pointerDownAndNotDragging_ = true;
    pressPosition_ = e.pointerPressRaycast().screenPosition;
    ClickRepeatStep();
}

void Scrollbar::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    pointerDownAndNotDragging_ = false;
}

void Scrollbar::Update() {
    // Disabling the widget clears isPointerDown_, so stepping does not resume when it is enabled
    // again.
    if (pointerDownAndNotDragging_ && isPointerDown_) ClickRepeatStep();
}

}  // namespace engine
