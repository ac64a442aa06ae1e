#pragma once
// Keyboard keys that press an on-screen pedal the way a finger does: while one of `keys` is held
// the object's PointerPressEvents raise their pointer-down (once) with the key pointer id, and
// pointer-up when the last one is let go, so the pedal and every hook on it (the fuel check)
// behave alike for keys, touches and scripts. While the control is enabled its keys are claimed
// from the device axes, so they reach the car only through the pedal and its multiplier.
//   {"type": "PedalKeys", "fields": {"keys": ["W", "UpArrow"]}}
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/JoystickTouchControl.h"
#include "engine/input/KeyCode.h"

class PedalKeys : public engine::MonoBehaviour, public engine::JoystickTouchControl {
    PR_TYPE(PedalKeys, engine::MonoBehaviour)
public:
    // The pointer id a key press carries (fingers are 0 and up, the hovering mouse -1).
    static constexpr int kKeyPointerId = 1000;

    std::vector<std::string> keys;

    bool pressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;
    void PollTouches() override;

private:
    void Press(bool down);
    std::vector<engine::KeyCode> claimed_;
    bool pressed_ = false;
};
