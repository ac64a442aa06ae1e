/*
 * Turns button presses into a smooth axis value. The press handlers only set flags and lastDir,
 * TargetValue derives the goal from them, and Update moves nowValue there and writes it to the
 * axis. The axis exists from the first enable on, and Update relies on that.
 */
#include "gameplay/vehicles/MobileButtonDirHandle.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualJoystick.h"
#include "gameplay/vehicles/PointerPressEvents.h"

using namespace engine;

PR_REGISTER(MobileButtonDirHandle) {
    type.Field("axisName", &MobileButtonDirHandle::axisName);
    type.Field("responseSpeed", &MobileButtonDirHandle::responseSpeed);
    type.Field("addButton", &MobileButtonDirHandle::addButton);
    type.Field("subButton", &MobileButtonDirHandle::subButton);
    type.Method("OnAddDown", &MobileButtonDirHandle::OnAddDown);
    type.Method("OnAddUp", &MobileButtonDirHandle::OnAddUp);
    type.Method("OnSubDown", &MobileButtonDirHandle::OnSubDown);
    type.Method("OnSubUp", &MobileButtonDirHandle::OnSubUp);
}

void MobileButtonDirHandle::Awake() {
    if (Button* plus = addButton.get()) {
        auto* events = PointerPressEvents::On(plus->gameObject());
        events->onPointerDown.AddListener(this, [this](int) { OnAddDown(); });
        events->onPointerUp.AddListener(this, [this](int) { OnAddUp(); });
    }
    if (Button* minus = subButton.get()) {
        auto* events = PointerPressEvents::On(minus->gameObject());
        events->onPointerDown.AddListener(this, [this](int) { OnSubDown(); });
        events->onPointerUp.AddListener(this, [this](int) { OnSubUp(); });
    }
}

// The flag stays until release, while lastDir outlives it; it matters only while both buttons are
// held.
void MobileButtonDirHandle::OnAddDown() {
    isAdd = true;
    lastDir = 1;
}
void MobileButtonDirHandle::OnAddUp() { isAdd = false; }
void MobileButtonDirHandle::OnSubDown() {
    isSub = true;
    lastDir = -1;
}
void MobileButtonDirHandle::OnSubUp() { isSub = false; }

void MobileButtonDirHandle::OnEnable() {
    // The axis object is reused across enables and replaced only when axisName has changed in the
    // meantime.
    if (!axis_ || axis_->name() != axisName) axis_ = std::make_shared<VirtualAxis>(axisName);
    VirtualJoystick::RegisterVirtualAxis(axis_);
}

void MobileButtonDirHandle::OnDisable() {
    VirtualJoystick::UnregisterVirtualAxis(axis_);
    // Flags and value are reset together; a flag left set would steer again right after the next
    // enable.
    isAdd = isSub = false;
    nowValue = 0;
    if (axis_) axis_->set_value(0);
}

float MobileButtonDirHandle::TargetValue() const {
    // With plus held and minus pressed afterwards the goal is -1; releasing minus makes it +1
    // again.
    if (isAdd && isSub) return lastDir;
    if (isAdd) return 1;
    if (isSub) return -1;
    return 0;
}

void MobileButtonDirHandle::Update() {
    float target = TargetValue();
    float step = responseSpeed * Time::deltaTime();
    // Landing exactly on the goal within one step prevents jitter around it. At speed 3 and a
    // frame of 0.02 s the step is 0.06, so 0 to 1 takes about a third of a second and +1 to -1
    // twice that.
    if (std::fabs(target - nowValue) <= step) nowValue = target;
    else nowValue += target > nowValue ? step : -step;
    axis_->set_value(nowValue);
}
