/*
 * Turns a finger's offset from its landing point into two virtual axes registered with
 * VirtualJoystick. A press stores the origin, drags write the axes and a lift sets them back to 0,
 * whether these come from pointer events or from PollTouches. LastFingerId ties all three to one
 * finger, and EnsureAxes replaces the axes when either name changes.
 */
#include "engine/input/JoystickStick.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

PR_REGISTER(JoystickStick) {
    type.Field("HorizontalAxisName", &JoystickStick::HorizontalAxisName);
    type.Field("VerticalAxisName", &JoystickStick::VerticalAxisName);
    type.Field("MovementRange", &JoystickStick::MovementRange);
    type.Field("touchRect", &JoystickStick::touchRect);
    type.Method("OnPointerUp", &JoystickStick::OnPointerUp);
}

void JoystickStick::Register(bool on) {
    for (auto* a : {&horizontal_, &vertical_}) {
        if (!*a) continue;
        if (on) VirtualJoystick::RegisterVirtualAxis(*a);
        else VirtualJoystick::UnregisterVirtualAxis(*a);
    }
}

void JoystickStick::EnsureAxes() {
    if (horizontal_ && vertical_ && horizontal_->name() == HorizontalAxisName && vertical_->name() == VerticalAxisName)
        return;
    // Unregister while the members still hold the old axes; the new pair is registered below only
    // if the stick is enabled.
    if (registered_) Register(false);
    horizontal_ = std::make_shared<VirtualAxis>(HorizontalAxisName);
    vertical_ = std::make_shared<VirtualAxis>(VerticalAxisName);
    LastFingerId = -1;
    if (registered_) Register(true);
}

Vector2 JoystickStick::value() const {
    if (!horizontal_ || !vertical_) return Vector2();
    return Vector2(horizontal_->value(), vertical_->value());
}

void JoystickStick::OnEnable() {
    EnsureAxes();
    registered_ = true;
    Register(true);
    VirtualJoystick::AddTouchControl(this);
}

void JoystickStick::OnDisable() {
    // With no finger down this passes -1 and returns at once; otherwise it centres both axes
    // before they are unregistered.
    OnPointerUp(LastFingerId);
    capture_.Reset();
    Register(false);
    registered_ = false;
    VirtualJoystick::RemoveTouchControl(this);
}

void JoystickStick::OnPointerDown(int pointerId, const Vector2& position) {
    EnsureAxes();
    if (LastFingerId >= 0) return;
    LastFingerId = pointerId;
    origin_ = position;
}

void JoystickStick::OnDrag(int pointerId, const Vector2& position) {
    // The negative check matters because -1 would otherwise match an idle stick's LastFingerId.
    if (pointerId != LastFingerId || pointerId < 0) return;
    // With MovementRange 50, a drag of (60, 80) gives (1.2, 1.6), clamped to length 1 as (0.6,
    // 0.8). A range of 0 or less gives a centred stick instead of a division by zero.
    Vector2 v = MovementRange > 0 ? Vector2::ClampMagnitude((position - origin_) / MovementRange, 1.0f) : Vector2();
    horizontal_->set_value(v.x);
    vertical_->set_value(v.y);
}

void JoystickStick::OnPointerUp(int pointerId) {
    if (pointerId != LastFingerId || pointerId < 0) return;
    LastFingerId = -1;
    horizontal_->set_value(0);
    vertical_->set_value(0);
}

void JoystickStick::PollTouches() {
    EnsureAxes();
    if (touchRect.width <= 0 || touchRect.height <= 0) return;
    int captured = capture_.fingerId();
    switch (capture_.Update(touchRect)) {
        case TouchCapture::Change::Pressed: OnPointerDown(capture_.fingerId(), capture_.position()); break;
        case TouchCapture::Change::Released: OnPointerUp(captured); break;
        case TouchCapture::Change::None:
            if (capture_.held()) OnDrag(capture_.fingerId(), capture_.position());
            break;
    }
}

}  // namespace engine
