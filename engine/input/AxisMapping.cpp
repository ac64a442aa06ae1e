/*
 * Turns held keys, gamepad axes and mouse movement into named axis values. Update collects whether
 * a binding's negative and positive keys are held and passes both flags to Step, which stores a
 * smoothed key value, a stick value and a raw value. TryGetValue later picks from those by name,
 * so readers see the result of the last Update. The three value vectors run parallel to bindings_,
 * and one index addresses all four.
 */
#include "engine/input/AxisMapping.h"

#include <cmath>

namespace engine {
namespace {

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself once it is within reach prevents overshoot: from 0.9 toward 1
    // with a step of 0.3 the result is 1, not 1.2.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The larger in magnitude; the first on a tie.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

AxisMapping AxisMapping::Default() {
    using K = KeyCode;
    AxisMapping m;
    m.Add({"Horizontal", {K::LeftArrow, K::A, K::JoystickButton12}, {K::RightArrow, K::D, K::JoystickButton13}, 3, 3, 0.19f, true, 0, false, AxisSource::Keys});
    m.Add({"Vertical", {K::DownArrow, K::S, K::JoystickButton11}, {K::UpArrow, K::W, K::JoystickButton10}, 3, 3, 0.19f, true, 1, true, AxisSource::Keys});
    // A rate of 1000 covers the whole 0 to 1 range in one step for any dt of at least 0.001 s, so
    // this axis acts as a switch.
    m.Add({"Jump", {}, {K::Space, K::JoystickButton0}, 1000, 1000, 0.19f, false, -1, false, AxisSource::Keys});
    m.Add({"LeftHorizontal", {K::Q}, {K::E}, 3, 3, 0.19f, true, 2, false, AxisSource::Keys});
    m.Add({"LeftVertical", {K::F}, {K::R}, 3, 3, 0.19f, true, 3, true, AxisSource::Keys});
    m.Add({"Submit", {}, {K::Return, K::KeypadEnter, K::JoystickButton0}, 1000, 1000, 0.19f, false, -1, false,
           AxisSource::Keys});
    m.Add({"Cancel", {}, {K::Escape, K::JoystickButton1}, 1000, 1000, 0.19f, false, -1, false, AxisSource::Keys});
    // For the mouse sources only sensitivity counts: a movement of 20 pixels reads as 2.
    m.Add({"Mouse X", {}, {}, 0, 0.1f, 0, false, -1, false, AxisSource::MouseX});
    m.Add({"Mouse Y", {}, {}, 0, 0.1f, 0, false, -1, false, AxisSource::MouseY});
    m.Add({"Mouse ScrollWheel", {}, {}, 0, 0.1f, 0, false, -1, false, AxisSource::ScrollWheel});
    return m;
}

void AxisMapping::Add(AxisBinding binding) {
    int i = Index(binding.name);
    if (i >= 0) {
        bindings_[i] = std::move(binding);
        // The slot is reused, so the values of the replaced binding must not show through the new
        // one.
        keyValues_[i] = sticks_[i] = raws_[i] = 0;
        return;
    }
    bindings_.push_back(std::move(binding));
    keyValues_.push_back(0);
    sticks_.push_back(0);
    raws_.push_back(0);
}

void AxisMapping::Clear() {
    for (auto* list : {&keyValues_, &sticks_, &raws_})
        for (auto& v : *list) v = 0;
}

int AxisMapping::Index(const std::string& name) const {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AxisMapping::Step(size_t i, float dt, bool negative, bool positive, const GamepadAxes& pad, Vector2 mouseDelta,
                       Vector2 scroll) {
    const AxisBinding& b = bindings_[i];
    switch (b.source) {
        // A mouse delta is already an amount per frame, so it is neither scaled by dt nor
        // smoothed, and smoothed and raw reads agree.
        case AxisSource::MouseX: keyValues_[i] = raws_[i] = mouseDelta.x * b.sensitivity; sticks_[i] = 0; return;
        case AxisSource::MouseY: keyValues_[i] = raws_[i] = mouseDelta.y * b.sensitivity; sticks_[i] = 0; return;
        case AxisSource::ScrollWheel: keyValues_[i] = raws_[i] = scroll.y * b.sensitivity; sticks_[i] = 0; return;
        case AxisSource::Keys: break;
    }
    // Opposite keys held together cancel out, and the value then falls back at the gravity rate.
    float target = positive == negative ? 0.0f : (positive ? 1.0f : -1.0f);
    float& keyValue = keyValues_[i];
    if (target != 0) {
        // With snap, a value of -0.6 and the positive key pressed gives 0.06 after 0.02 s at
        // sensitivity 3; without it the value would still be -0.54.
        if (b.snap && keyValue * target < 0) keyValue = 0;
        keyValue = MoveTowards(keyValue, target, b.sensitivity * dt);
    } else {
        keyValue = MoveTowards(keyValue, 0, b.gravity * dt);
    }
    float stick = 0;
    if (b.gamepadAxis >= 0 && b.gamepadAxis < static_cast<int>(pad.size())) {
        stick = pad[b.gamepadAxis] * (b.invertGamepad ? -1.0f : 1.0f);
        // The dead zone cuts off without rescaling: 0.18 reads 0 while 0.2 stays 0.2.
        if (std::fabs(stick) < b.dead) stick = 0;
    }
    sticks_[i] = stick;
    // Raw skips the key smoothing but keeps the stick's fraction; keys win a tie.
    raws_[i] = Stronger(target, stick);
}

// `out` is left untouched for an unknown name, so a caller's preset default survives.
bool AxisMapping::TryGetValue(const std::string& name, bool raw, float& out) const {
    int i = Index(name);
    if (i < 0) return false;
    out = raw ? raws_[i] : Stronger(keyValues_[i], sticks_[i]);
    return true;
}

// The pointer refers into bindings_, so a later Add can invalidate it.
const std::vector<KeyCode>* AxisMapping::ButtonKeys(const std::string& name) const {
    int i = Index(name);
    return i < 0 ? nullptr : &bindings_[i].positiveKeys;
}

}  // namespace engine
