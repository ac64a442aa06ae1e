/*
 * Turns the movement of a captured finger into two virtual axes registered with VirtualJoystick.
 * Each poll rewrites both axes from the latest movement, so a drag's speed never outlasts the poll
 * that measured it. EnsureAxes replaces the pair when either axis name changes.
 */
#include "engine/input/JoystickTouchpad.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

PR_REGISTER(JoystickTouchpad) {
    type.Field("HorizontalAxisName", &JoystickTouchpad::HorizontalAxisName);
    type.Field("VerticalAxisName", &JoystickTouchpad::VerticalAxisName);
    type.Field("sensitivity", &JoystickTouchpad::sensitivity);
    type.Field("touchRect", &JoystickTouchpad::touchRect);
}

void JoystickTouchpad::Register(bool on) {
    for (auto* a : {&horizontal_, &vertical_}) {
        if (!*a) continue;
        if (on) VirtualJoystick::RegisterVirtualAxis(*a);
        else VirtualJoystick::UnregisterVirtualAxis(*a);
    }
}

void JoystickTouchpad::EnsureAxes() {
    if (horizontal_ && vertical_ && horizontal_->name() == HorizontalAxisName && vertical_->name() == VerticalAxisName)
        return;
    if (registered_) Register(false);
    horizontal_ = std::make_shared<VirtualAxis>(HorizontalAxisName);
    vertical_ = std::make_shared<VirtualAxis>(VerticalAxisName);
    if (registered_) Register(true);
}

void JoystickTouchpad::OnEnable() {
    EnsureAxes();
    registered_ = true;
    Register(true);
    VirtualJoystick::AddTouchControl(this);
}

void JoystickTouchpad::OnDisable() {
    capture_.Reset();
    // Zero the axes while they are still registered, so that no drag speed is left on them. This
    // relies on OnEnable having created them.
    horizontal_->set_value(0);
    vertical_->set_value(0);
    Register(false);
    registered_ = false;
    VirtualJoystick::RemoveTouchControl(this);
}

void JoystickTouchpad::PollTouches() {
    EnsureAxes();
    // The rectangle is passed on even without size, because here that means the whole screen.
    capture_.Update(touchRect);
    // Unscaled time keeps the drag speed independent of the game's time scale.
    Vector2 v = capture_.held() ? TouchCapture::DragAxes(capture_.delta(), Time::unscaledDeltaTime(), sensitivity) : Vector2();
    horizontal_->set_value(v.x);
    vertical_->set_value(v.y);
}

}  // namespace engine
