/*
 * Turns held keyboard keys into one press and one release of the pedal on the same object.
 * OnEnable resolves the key names, claims the keys and signs up for polling; PollTouches compares
 * the keys with pressed_ and calls Press on a change; OnDisable undoes all of it.
 */
#include "gameplay/vehicles/PedalKeys.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/DpadAxis.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualJoystick.h"
#include "gameplay/vehicles/PointerPressEvents.h"

using namespace engine;

PR_REGISTER(PedalKeys) {
    type.Field("keys", &PedalKeys::keys);
}

void PedalKeys::OnEnable() {
    claimed_.clear();
    for (const std::string& name : keys) {
        KeyCode k = KeyCodeFromName(name);
        if (k == KeyCode::None) {
            Log::Warning("PedalKeys: unknown key name '" + name + "' is skipped", this);
            continue;
        }
        InputSystem::ClaimKey(k);
        // Only resolved keys are stored, so OnDisable releases exactly the claims made here.
        claimed_.push_back(k);
    }
    VirtualJoystick::AddTouchControl(this);
}

void PedalKeys::OnDisable() {
    VirtualJoystick::RemoveTouchControl(this);
    for (KeyCode k : claimed_) InputSystem::ReleaseKeyClaim(k);
    claimed_.clear();
    // No further poll will come, so a pedal whose key is still down has to be released here.
    if (pressed_) Press(false);
}

void PedalKeys::PollTouches() {
    bool held = false;
    // The keys count as one: with W and UpArrow both down, letting go of W alone causes no
    // release.
    for (KeyCode k : claimed_) held = held || Input::GetKey(k);
    if (held != pressed_) {
        Press(held);
        return;
    }
    // A pedal freed from outside (after the pause) is pressed again while the key stays down.
    if (held)
        if (DpadAxis* pad = gameObject()->GetComponent<DpadAxis>(); pad && pad->LastFingerId < 0) Press(true);
}

void PedalKeys::Press(bool down) {
    pressed_ = down;
    // With both components present only the events are raised, so a pad hooked to them is not
    // pressed twice.
    if (auto* events = gameObject()->GetComponent<PointerPressEvents>()) {
        if (down) events->onPointerDown.Invoke(kKeyPointerId);
        else events->onPointerUp.Invoke(kKeyPointerId);
        return;
    }
    if (DpadAxis* pad = gameObject()->GetComponent<DpadAxis>()) {
        if (down) pad->OnPointerDown(kKeyPointerId);
        else pad->OnPointerUp(kKeyPointerId);
    }
}
