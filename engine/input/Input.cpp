/*
 * Answers game code's questions about the device by reading one shared input state, without
 * changing the devices' values. Key, mouse button and named button queries all end in the held,
 * down and up sets, while axes come from the mapping's stored values. Names that cannot be
 * resolved are logged once and then read as false or 0, so a query made every frame does not flood
 * the log.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

using detail::State;

int Bit(KeyCode k) { return static_cast<int>(k); }

// Keeps codes outside the table, zero included, from being used as an index into the key sets.
bool InRange(KeyCode k) { return Bit(k) > 0 && Bit(k) < kKeyCodeCount; }

// Unknown names are reported once each; game code often asks every frame.
void ReportOnce(const std::string& what, const std::string& name) {
    // The message is part of the key, so a name missing both as an axis and as a button is
    // reported once for each. The insert succeeds only the first time, which is what limits the
    // logging.
    auto& reported = State().reportedNames;
    if (reported.insert(what + "\n" + name).second) Log::Error(what + " " + name);
}

KeyCode Named(const std::string& name) {
    KeyCode k = KeyCodeFromName(name);
    if (k == KeyCode::None) ReportOnce("Unknown key name:", name);
    return k;
}

// Null means the name is not bound. A bound axis without positive keys, such as "Mouse X" in the
// default mapping, gives an empty list instead and reads as not pressed without an error.
const std::vector<KeyCode>* ButtonKeys(const std::string& name) {
    const auto* keys = State().mapping.ButtonKeys(name);
    if (!keys) ReportOnce("Input button is not set up:", name);
    return keys;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}

const std::vector<Touch>& Input::touches() { return State().touches; }

Vector3 Input::mousePosition() {
    const auto& p = State().mousePosition;
    return Vector3(p.x, p.y, 0);
}

Vector2 Input::mouseScrollDelta() { return State().scroll; }

bool Input::GetMouseButton(int button) {
    // Mouse buttons are consecutive key codes starting at Mouse0, so button 2 is tested as Mouse0
    // + 2. The range check stops other numbers from landing on unrelated keys.
    return button >= 0 && button <= 6 && GetKey(static_cast<KeyCode>(Bit(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button <= 6 && GetKeyDown(static_cast<KeyCode>(Bit(KeyCode::Mouse0) + button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button <= 6 && GetKeyUp(static_cast<KeyCode>(Bit(KeyCode::Mouse0) + button));
}

bool Input::GetKey(KeyCode key) { return InRange(key) && State().held.test(Bit(key)); }
bool Input::GetKeyDown(KeyCode key) { return InRange(key) && State().down.test(Bit(key)); }
bool Input::GetKeyUp(KeyCode key) { return InRange(key) && State().up.test(Bit(key)); }
bool Input::GetKey(const std::string& name) { return GetKey(Named(name)); }
bool Input::GetKeyDown(const std::string& name) { return GetKeyDown(Named(name)); }
bool Input::GetKeyUp(const std::string& name) { return GetKeyUp(Named(name)); }

bool Input::anyKey() { return State().held.any(); }
bool Input::anyKeyDown() { return State().down.any(); }

float Input::GetAxis(const std::string& axisName) {
    float v = 0;
    // On failure TryGetValue leaves v alone, so the 0 set above is what the caller gets.
    if (!State().mapping.TryGetValue(axisName, false, v)) ReportOnce("Input axis is not set up:", axisName);
    return v;
}

float Input::GetAxisRaw(const std::string& axisName) {
    float v = 0;
    if (!State().mapping.TryGetValue(axisName, true, v)) ReportOnce("Input axis is not set up:", axisName);
    return v;
}

// Asks the mapping directly, so probing for an optional axis neither logs nor marks the name as
// reported.
bool Input::HasAxis(const std::string& axisName) { return State().mapping.Has(axisName); }

bool Input::GetButton(const std::string& buttonName) {
    const auto* keys = ButtonKeys(buttonName);
    if (!keys) return false;
    for (KeyCode k : *keys)
        if (GetKey(k)) return true;
    return false;
}

bool Input::GetButtonDown(const std::string& buttonName) {
    const auto* keys = ButtonKeys(buttonName);
    if (!keys) return false;
    // One key going down is enough, even while another is held: with Space held for "Jump",
    // pressing JoystickButton0 reads as down again.
    for (KeyCode k : *keys)
        if (GetKeyDown(k)) return true;
    return false;
}

bool Input::GetButtonUp(const std::string& buttonName) {
    const auto* keys = ButtonKeys(buttonName);
    if (!keys) return false;
    // The button is up only when its last held key is let go. With Space and JoystickButton0 both
    // held, releasing Space gives false, and releasing JoystickButton0 afterwards gives true.
    bool released = false;
    for (KeyCode k : *keys) {
        if (GetKey(k)) return false;  // still held through another of its keys
        released = released || GetKeyUp(k);
    }
    return released;
}

Vector3 Input::acceleration() { return State().acceleration; }

const std::string& Input::inputString() { return State().text; }

const std::vector<TypedInput>& Input::typed() { return State().typed; }

Vector2 Input::mouseDelta() { return State().mouseDelta; }

}  // namespace engine
