/*
 * Drives one virtual axis from a finger, either through pointer events or by polling a screen
 * rectangle. Both paths meet in LastFingerId, which decides who may release the pad, and
 * PollTouches rewrites the multiplier for as long as a finger is recorded. OnEnable and OnDisable
 * keep the axis registration, the touch control entry and the static list of pads in step.
 */
#include "engine/input/DpadAxis.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {
namespace {

std::vector<Handle<DpadAxis>>& Registry() {
    static auto* r = new std::vector<Handle<DpadAxis>>();
    return *r;
}

}  // namespace

PR_REGISTER(DpadAxis) {
    type.Field("AxisName", &DpadAxis::AxisName);
    type.Field("AxisMultiplier", &DpadAxis::AxisMultiplier);
    type.Field("touchRect", &DpadAxis::touchRect);
    type.Method("OnPointerDown", &DpadAxis::OnPointerDown);
    type.Method("OnPointerUp", &DpadAxis::OnPointerUp);
    type.Method("TryRelease", &DpadAxis::TryRelease);
    type.Method("TryForceRelease", &DpadAxis::TryForceRelease);
}

void DpadAxis::EnsureAxis() {
    // The name may have been set after the axis was made (AddComponent, then AxisName).
    if (virtualAxis_ && virtualAxis_->name() == AxisName) return;
    // The value is read before the axis is swapped, so a pad renamed while held keeps its output
    // under the new name.
    float old = value();
    if (virtualAxis_) VirtualJoystick::UnregisterVirtualAxis(virtualAxis_);
    virtualAxis_ = std::make_shared<VirtualAxis>(AxisName);
    virtualAxis_->set_value(old);
    // A pad that is not enabled only gets its axis object here; OnEnable registers it later.
    if (registered_) VirtualJoystick::RegisterVirtualAxis(virtualAxis_);
}

void DpadAxis::OnEnable() {
    // This runs while registered_ is still false, so a newly made axis is registered once, by the
    // call below, and not inside EnsureAxis as well.
    EnsureAxis();
    registered_ = true;
    VirtualJoystick::RegisterVirtualAxis(virtualAxis_);
    VirtualJoystick::AddTouchControl(this);
    auto& r = Registry();
    RemoveDeadHandles(r);
    // An existing entry is kept, so a pad is listed once and holds its place in the order.
    for (const auto& h : r)
        if (h.get() == this) return;
    r.emplace_back(this);
}

void DpadAxis::OnDisable() {
    // Released before unregistering, so anyone still holding the axis reads 0. Disabling a pad
    // with a nonzero value therefore logs the error too.
    TryForceRelease();
    capture_.Reset();
    registered_ = false;
    VirtualJoystick::UnregisterVirtualAxis(virtualAxis_);
    VirtualJoystick::RemoveTouchControl(this);
    std::erase_if(Registry(), [this](const Handle<DpadAxis>& h) { return !h || h.get() == this; });
}

void DpadAxis::OnPointerDown(int pointerId) {
    EnsureAxis();
    virtualAxis_->set_value(AxisMultiplier);
    // A later pointer takes the pad over, after which the earlier pointer's up event is ignored.
    LastFingerId = pointerId;
}

void DpadAxis::OnPointerUp(int pointerId) {
    if (pointerId != LastFingerId) return;
    if (virtualAxis_) virtualAxis_->set_value(0);
    LastFingerId = -1;
}

void DpadAxis::TryRelease(int fingerId) {
    if (LastFingerId != fingerId) return;
    if (virtualAxis_) virtualAxis_->set_value(0);
    LastFingerId = -1;
    // Unlike OnPointerUp, this also drops the rectangle's capture, since the release did not come
    // from the touch itself.
    capture_.Reset();
}

void DpadAxis::TryForceRelease() {
    float v = value();
    // A nonzero value implies that virtualAxis_ exists, because value() returns 0 without one. A
    // pad held with multiplier 0 skips the log but still loses its finger below.
    if (v != 0) {
        const std::string owner = gameObject() ? gameObject()->name() : name();
        Log::Error(owner + ":" + AxisName + " relsease from " + FloatToString(v), gameObject());
        virtualAxis_->set_value(0);
    }
    LastFingerId = -1;
    capture_.Reset();
}

void DpadAxis::ForceReleaseAllItems() {
    // AllItems returns a copy, so a change to the registry during the loop does not disturb the
    // iteration.
    for (DpadAxis* pad : AllItems()) pad->TryForceRelease();
}

std::vector<DpadAxis*> DpadAxis::AllItems() {
    std::vector<DpadAxis*> out;
    for (const auto& h : Registry())
        if (DpadAxis* p = h.get()) out.push_back(p);
    return out;
}

void DpadAxis::PollTouches() {
    EnsureAxis();
    if (touchRect.width > 0 && touchRect.height > 0) {
        // Read before Update, because the Released case needs the finger that was captured until
        // then.
        int captured = capture_.fingerId();
        switch (capture_.Update(touchRect)) {
            case TouchCapture::Change::Pressed:
                // A finger that already holds the pad through pointer events is not replaced by
                // the rectangle's touch.
                if (LastFingerId < 0) OnPointerDown(capture_.fingerId());
                break;
            case TouchCapture::Change::Released: OnPointerUp(captured); break;
            case TouchCapture::Change::None: break;
        }
    }
    // If AxisMultiplier goes from 1 to -1 during a hold, the axis follows at this poll without a
    // new press.
    if (LastFingerId >= 0) virtualAxis_->set_value(AxisMultiplier);
}

void DpadAxis::ResetRegistry() { Registry().clear(); }

}  // namespace engine
