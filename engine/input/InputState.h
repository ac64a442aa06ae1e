#pragma once
// The input state shared by InputSystem (which writes it) and Input (which reads it). Internal to
// the input library.
#include <bitset>
#include <cstdint>
#include <map>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/AxisMapping.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TypedInput.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

struct InputEvent {
    enum class Kind { Key, KeyRepeat, MouseButton, MouseMove, Touch, DeviceTouch, Tap, Text, Scroll, GamepadAxis, ReleaseAll };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int button = 0;
    int finger = 0;
    int64_t deviceFinger = 0;  // SDL's finger id, mapped to a small id when it goes down
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    std::string text;
    int axis = 0;
    float value = 0;
};

struct InputState {
    std::bitset<kKeyCodeCount> held, down, up;
    // Keys an on-screen control presses itself (the throttle key on the gas pedal), by claim count.
    std::map<int, int> claims;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::map<int64_t, int> deviceFingers;
    std::string text;
    std::vector<TypedInput> typed;
    std::vector<InputEvent> queue;
    std::vector<InputEvent> deferred;  // events held back to the next frame
    GamepadAxes gamepad{};
    AxisMapping mapping = AxisMapping::Default();
    Vector3 acceleration{0, 0, -1};
    bool tiltFromKeys = false;
    std::optional<InputScript> script;
    std::function<void(const InputScriptEvent&)> recorder;
    bool inInputPhase = false;
    int hookId = 0;
    bool installed = false;
    // The last finished touch, for counting quick repeated taps.
    struct LastTap {
        Vector2 position;
        double time = -1e9;
        int count = 0;
    } lastTap;
    std::set<std::string> reportedNames;  // unknown key and axis names already logged
};

InputState& State();

}  // namespace engine::detail
