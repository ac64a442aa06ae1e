/*
 * Moves a content rectangle inside a view rectangle by drag, wheel, scrollbar or code. Both boxes
 * are held in the view's local space by UpdateBounds, and the offset, clamping and normalized
 * position are worked out from them, so they must be refreshed after the content moves. The
 * pointer handlers place the content directly, while LateUpdate adds the glide and the spring
 * back, measures the drag speed, and tells scrollbars and listeners when something changed since
 * the last report. Scrollbars feed back through SetNormalizedPosition.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

PR_REGISTER(ScrollRect) {
    type.Field("content", ScrollRect::contentField());
    type.Field("viewport", ScrollRect::viewportField());
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.Field("elasticity", &ScrollRect::elasticity);
    type.Field("inertia", &ScrollRect::inertia);
    type.Field("decelerationRate", &ScrollRect::decelerationRate);
    type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    type.Field("horizontalScrollbar", ScrollRect::horizontalScrollbarField());
    type.Field("verticalScrollbar", ScrollRect::verticalScrollbarField());
    type.Field("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility);
    type.Field("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility);
    type.Field("onValueChanged", ScrollRect::onValueChangedField());
}

namespace {
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Without a viewport the object's own rectangle serves as the view.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* s) {
    horizontalScrollbar_ = s;
    // Must come after the assignment, because it compares the new handle with the bar listened to
    // so far.
    ListenToScrollbars();
    hasPrevData_ = false;  // the new bar learns the position at the next update
}

void ScrollRect::set_verticalScrollbar(Scrollbar* s) {
    verticalScrollbar_ = s;
    ListenToScrollbars();
    hasPrevData_ = false;
}

// Brings the subscriptions in line with the two scrollbar handles. It first leaves a bar that is
// no longer the chosen one, then, if this component is active, joins the current one. A bar
// already listened to is skipped, so repeated calls don't add a second listener. While inactive it
// just leaves old bars; OnEnable calls it again to join.
void ScrollRect::ListenToScrollbars() {
    // The id shows that a bar was recorded even when get() gives null; in that case there is
    // nothing to unsubscribe from and the record is simply cleared.
    if (listenedH_.id().index != 0 && listenedH_.get() != horizontalScrollbar_.get()) {
        if (Scrollbar* old = listenedH_.get()) old->onValueChanged().RemoveListener(hListener_);
        listenedH_ = nullptr;
    }
    if (listenedV_.id().index != 0 && listenedV_.get() != verticalScrollbar_.get()) {
        if (Scrollbar* old = listenedV_.get()) old->onValueChanged().RemoveListener(vListener_);
        listenedV_ = nullptr;
    }
    if (!isActiveAndEnabled()) return;
    if (Scrollbar* h = horizontalScrollbar_.get(); h && listenedH_.get() != h) {
        hListener_ = h->onValueChanged().AddListener(this, [this](float v) { SetNormalizedPosition(v, 0); });
        listenedH_ = h;
    }
    if (Scrollbar* v = verticalScrollbar_.get(); v && listenedV_.get() != v) {
        vListener_ = v->onValueChanged().AddListener(this, [this](float x) { SetNormalizedPosition(x, 1); });
        listenedV_ = v;
    }
}

void ScrollRect::OnEnable() {
    ListenToScrollbars();
    // Makes the next LateUpdate refresh the bars and raise onValueChanged even if nothing has
    // moved.
    hasPrevData_ = false;
}

void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar_.get()) h->onValueChanged().RemoveListeners(this);
    if (Scrollbar* v = verticalScrollbar_.get()) v->onValueChanged().RemoveListeners(this);
    // Clearing the records lets ListenToScrollbars subscribe again on the next enable; left set,
    // they would make it skip the same bar.
    listenedH_ = nullptr;
    listenedV_ = nullptr;
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2::zero();
}

// Box of the content in the view's local space. Taking the minimum and maximum over the four
// corners gives an upright box even when the content is rotated relative to the view. Without
// content it is an empty box.
ScrollRect::Bounds2 ScrollRect::GetContentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* view = viewRect();
    if (!c || !view) return Bounds2{};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = view->worldToLocalMatrix();
    Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (auto& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        mn = Vector2::Min(mn, Vector2(p.x, p.y));
        mx = Vector2::Max(mx, Vector2(p.x, p.y));
    }
    return Bounds2{mn, mx};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = Bounds2{vr.min(), vr.max()};
    contentBounds_ = GetContentBounds();
    RectTransform* c = content_.get();
    if (!c) return;
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = contentBounds_.size(), center = contentBounds_.center();
    // The padding goes to the side away from the pivot. With a view from -100 to 0, content from
    // -40 to 0 and pivot y 1, the excess is 60, the centre moves from -20 to -50, and the box
    // becomes -100 to 0: the top edge stays where it was. A pivot of 0.5 pads both sides equally.
    Vector2 excess = viewBounds_.size() - size;
    const Vector2& pivot = c->pivot();
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = Bounds2{center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max.x - mx.x;
        float minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y;
        float minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Shortens an overshoot so that it grows ever more slowly and stays below viewSize, keeping its
// sign. An overshoot of 100 in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    // An axis that is switched off keeps its present coordinate, whatever the caller computed.
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    if (!position.Equals(c->anchoredPosition())) {
        c->set_anchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    // Ends a glide left over from earlier. Content outside its limits can still spring back until
    // a drag begins.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    // The pointer and content positions stored here are the fixed origin for the whole drag;
    // OnDrag measures from them instead of adding up steps, so errors don't accumulate.
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position(), nullptr,
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    // The velocity is left alone on purpose: LateUpdate carries on with it as the glide when
    // inertia is on.
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button() != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position(), nullptr, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The boxes describe the content where it is now, so the argument is the move from the current
    // position, not from the start of the drag.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has just put the content exactly at its limit; taking away the shortened
        // offset lets it stick out a little. Pulled 100 too far to the right in a view 100 wide,
        // offset.x is -100 and the content ends about 35.5 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content_) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta();
    // Wheel up is positive; content moves down to show what is above.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // With a single scroll direction the stronger wheel axis is used, so a sideways wheel also
        // moves a vertical list: (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its limits here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    // Unscaled time keeps the glide and the spring running when the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && dt > 0 && (!offset.Equals(Vector2::zero()) || !velocity_.Equals(Vector2::zero()))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = AxisRef(velocity_, axis);
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                float speed = vel;
                // A frame with wheel input gets three times the smoothing time, so the spring
                // pulls back more gently against the wheel.
                float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                float cur = AxisOf(c->anchoredPosition(), axis);
                AxisRef(position, axis) =
                    Mathf::SmoothDamp(cur, cur + AxisOf(offset, axis), speed, smoothTime, Mathf::Infinity, dt);
                // SmoothDamp has updated speed through its reference. Cutting small values to zero
                // lets the motion come to rest instead of creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                vel = speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate. At a rate of
                // 0.25, a speed of 100 is 25 after one second, whether in one frame or in two of
                // half a second (100, 50, 25).
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                AxisRef(position, axis) += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Needs the position from the last report, so it must run before UpdatePrevData. The blend
        // evens out jerky pointer input: at dt 0.02 the new speed weighs 0.2, so going from 0
        // towards 500 gives 100 in the first frame.
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    if (!hasPrevData_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !c->anchoredPosition().Equals(prevPosition_)) {
        // The bars are set before the event, so listeners find them up to date. The record is
        // taken last: if a listener moves the content, that move is included and doesn't raise
        // another event in the next frame.
        UpdateScrollbars(offset);
        onValueChanged_.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content_.get()) prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        float cs = contentBounds_.size().x;
        // The handle is the visible share of the content and shrinks while it is overstretched:
        // view 100 and content 400 give 0.25, or 0.2 with an offset of 20.
        h->set_size(cs > 0 ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1);
        // Setting the value silently keeps the bar from calling back into SetNormalizedPosition.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar_.get()) {
        float cs = contentBounds_.size().y;
        v->set_size(cs > 0 ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // UpdateBounds pads small content to the view's size, so the two lengths can be equal; this
    // branch also avoids dividing by zero.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // The hidden part before the view over the total hidden part. With a view of 0 to 100 and
    // content of -50 to 250 it is 50 / 200 = 0.25. It leaves the range 0 to 1 while the content is
    // overstretched.
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

// On this axis 0 shows the bottom of the content and 1 the top.
float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() {
    return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::set_normalizedPosition(const Vector2& v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of the normalized getters. For 0.25 with a view of 0 to 100 and content 300 long,
// 200 are hidden and the content's lower edge belongs at -50; the position shifts by the distance
// from its present edge. It writes the local position directly, so it also moves an axis whose
// scrolling is switched off. No event is raised here; LateUpdate notices the change.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float hidden = AxisOf(contentBounds_.size(), axis) - AxisOf(viewBounds_.size(), axis);
    float contentMin = AxisOf(viewBounds_.min, axis) - value * hidden;
    Vector3 lp = c->localPosition();
    float current = axis == 0 ? lp.x : lp.y;
    float target = current + contentMin - AxisOf(contentBounds_.min, axis);
    if (std::fabs(current - target) > 0.01f) {
        (axis == 0 ? lp.x : lp.y) = target;
        c->set_localPosition(lp);
        // Otherwise a running glide would carry the content away from the position just set.
        AxisRef(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
