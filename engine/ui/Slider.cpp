/*
 * Maps a value between two limits to a fraction and shows it through the anchors of a fill and a
 * handle, both optional. Pointer input runs the other way: UpdateDrag turns a screen point into a
 * fraction of the parent rectangle and stores it as a value. Set is the gate for changes; it
 * clamps, skips equal values, redraws and then notifies. The limits may be given in either order.
 */
#include "engine/ui/Slider.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/RectAxis.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIProperty.h"

namespace engine {

// The limits, direction and wholeNumbers go through setters, while value is bound straight to the
// member and is brought into range by OnEnable.
PR_REGISTER(Slider) {
    type.Field("fillRect", Slider::fillRectField());
    type.Field("handleRect", Slider::handleRectField());
    ui::Property<Slider::Direction>(
        type, "direction", [](const Slider& s) { return s.direction(); },
        [](Slider& s, Slider::Direction d) { s.set_direction(d); });
    ui::Property<float>(
        type, "minValue", [](const Slider& s) { return s.minValue(); }, [](Slider& s, float v) { s.set_minValue(v); });
    ui::Property<float>(
        type, "maxValue", [](const Slider& s) { return s.maxValue(); }, [](Slider& s, float v) { s.set_maxValue(v); });
    ui::Property<bool>(
        type, "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
        [](Slider& s, bool v) { s.set_wholeNumbers(v); });
    type.Field("value", Slider::valueField());
    type.Field("onValueChanged", Slider::onValueChangedField());
}

using rectaxis::AxisOf;
using rectaxis::AxisRef;
using rectaxis::ParentRect;

void Slider::set_fillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}
void Slider::set_handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}
void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
// The refresh is needed even when the value stays: with value 5 and maximum 10, raising the
// minimum from 0 to 4 moves the fraction from 0.5 to about 0.17, while Set returns early.
void Slider::set_minValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::set_maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
// Turning this on rounds the stored value and notifies listeners if that changed it.
void Slider::set_wholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Sorting the limits lets a slider run from 10 down to 0 and still clamp correctly.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float c = Mathf::Clamp(v, lo, hi);
    // Halves round away from zero, so 2.5 becomes 3.
    if (wholeNumbers_) c = std::round(c);
    return c;
}

// Rounds on reading as well, since value_ can be written directly through the field registry.
float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by, so the slider shows as empty.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float input, bool sendCallback) {
    float v = ClampValue(input);
    // Compares after clamping, so dragging on past an end does not repeat the callback.
    if (value_ == v) return;
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(v);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits a directly written value into the limits without calling listeners; the visuals are
    // refreshed separately in case nothing changed.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    RectTransform* fill = fillRect_.get();
    // The slider's own rectangle is skipped, because moving its anchors would move the whole
    // widget.
    if (fill && fill != rectTransform() && ParentRect(fill)) {
        Vector2 aMin(0, 0), aMax(1, 1);
        Image* img = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the amount itself, so its rectangle keeps spanning the parent;
        // other fills are stretched by their anchors instead.
        if (img && img->type() == Image::Type::Filled) {
            img->set_fillAmount(n);
        } else if (reverseValue()) {
            // Reversed, the fill grows from the far end: at 0.25 it spans 0.75 to 1.
            AxisRef(aMin, a) = 1 - n;
        } else {
            AxisRef(aMax, a) = n;
        }
        fill->set_anchorMin(aMin);
        fill->set_anchorMax(aMax);
    }
    RectTransform* handle = handleRect_.get();
    if (handle && handle != rectTransform() && ParentRect(handle)) {
        Vector2 aMin(0, 0), aMax(1, 1);
        // Both anchors meet at one point, so the handle keeps its own size along the axis.
        AxisRef(aMin, a) = AxisRef(aMax, a) = reverseValue() ? 1 - n : n;
        handle->set_anchorMin(aMin);
        handle->set_anchorMax(aMax);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button() == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle's parent sets the scale, and the fill's parent is used when there is no handle.
    RectTransform* clickRect = ParentRect(handleRect_.get());
    if (!clickRect) clickRect = ParentRect(fillRect_.get());
    const int a = axis();
    if (!clickRect || AxisOf(clickRect->rect().size(), a) <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position(), nullptr, local)) return;
    // Moves the origin to the rectangle's lower left corner.
    local -= clickRect->rect().position();
    // Clamping keeps a pointer beyond the ends at 0 or 1. At 50 on a 200 wide bar the fraction is
    // 0.25, or 0.75 after reversal.
    float v = Mathf::Clamp01(AxisOf(local - offset_, a) / AxisOf(clickRect->rect().size(), a));
    set_normalizedValue(reverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Reset on each press, so a grab point from an earlier drag does not shift this one.
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect_.get();
    // A press on the handle only notes where it was grabbed and leaves the value alone; UpdateDrag
    // subtracts that offset later.
    if (ParentRect(handle) &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, e.pointerPressRaycast().screenPosition)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pointerPressRaycast().screenPosition,
                                                                     nullptr, local))
            offset_ = local;
    } else {
        // Outside the handle: the value jumps under the pointer.
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each movement, so a slider disabled in the middle of a drag stops following.
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

// Lets fine adjustments register from the first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.set_useDragThreshold(false); }

}  // namespace engine
