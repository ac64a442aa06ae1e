/*
 * Lets one finger or pointer at a time hold a named virtual button. PollTouches turns touches
 * inside touchRect into the same OnPointerDown and OnPointerUp calls that pointer events make, so
 * LastFingerId alone decides who holds the button. EnsureButton runs first on enabling, on a press
 * and on a poll, which is where a changed ButtonName takes effect.
 */
#include "engine/input/JoystickButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

PR_REGISTER(JoystickButton) {
    type.Field("ButtonName", &JoystickButton::ButtonName);
    type.Field("touchRect", &JoystickButton::touchRect);
    type.Method("OnPointerDown", &JoystickButton::OnPointerDown);
    type.Method("OnPointerUp", &JoystickButton::OnPointerUp);
}

void JoystickButton::EnsureButton() {
    if (button_ && button_->name() == ButtonName) return;
    if (button_) {
        // Release the old button before dropping it, so that a press held across a rename does not
        // stay on it.
        button_->Release();
        VirtualJoystick::UnregisterVirtualButton(button_);
    }
    button_ = std::make_shared<VirtualButton>(ButtonName);
    LastFingerId = -1;
    if (registered_) VirtualJoystick::RegisterVirtualButton(button_);
}

void JoystickButton::OnEnable() {
    EnsureButton();
    registered_ = true;
    VirtualJoystick::RegisterVirtualButton(button_);
    VirtualJoystick::AddTouchControl(this);
}

void JoystickButton::OnDisable() {
    if (button_) button_->Release();
    LastFingerId = -1;
    capture_.Reset();
    registered_ = false;
    VirtualJoystick::UnregisterVirtualButton(button_);
    VirtualJoystick::RemoveTouchControl(this);
}

void JoystickButton::OnPointerDown(int pointerId) {
    EnsureButton();
    // The first finger keeps the button; others are ignored until it lifts.
    if (LastFingerId >= 0) return;
    LastFingerId = pointerId;
    button_->Press();
}

void JoystickButton::OnPointerUp(int pointerId) {
    if (pointerId != LastFingerId) return;
    LastFingerId = -1;
    if (button_) button_->Release();
}

void JoystickButton::PollTouches() {
    EnsureButton();
    if (touchRect.width <= 0 || touchRect.height <= 0) return;
    // Read before Update, so the Released case passes the id that was held until now.
    int captured = capture_.fingerId();
    switch (capture_.Update(touchRect)) {
        case TouchCapture::Change::Pressed: OnPointerDown(capture_.fingerId()); break;
        case TouchCapture::Change::Released: OnPointerUp(captured); break;
        case TouchCapture::Change::None: break;
    }
}

}  // namespace engine
