#pragma once
// The device's named axes and buttons: which keys, gamepad sticks and mouse movements feed
// "Horizontal", "Vertical", "Jump" and the rest, and how key axes are smoothed (the value
// moves toward the pressed direction at `sensitivity` per second and back to 0 at `gravity`).
// Real events and scripted ones reach the game through this one mapping.
#include <array>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class AxisSource { Keys, MouseX, MouseY, ScrollWheel };

struct AxisBinding {
    std::string name;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;  // also the axis's button ("Jump" held = Space held)
    float gravity = 3;
    float sensitivity = 3;
    // Gamepad stick values closer to 0 than this read as 0.
    float dead = 0.19f;
    // Pressing the opposite direction starts from 0 instead of sliding through it.
    bool snap = true;
    // Gamepad axis (SDL_GameControllerAxis order: left x, left y, right x, right y, triggers);
    // -1 for none.
    int gamepadAxis = -1;
    bool invertGamepad = false;
    AxisSource source = AxisSource::Keys;
};

// The gamepad's six axes in [-1, 1] (y up is positive after the controller's own inversion).
using GamepadAxes = std::array<float, 6>;

class AxisMapping {
public:
    // Horizontal (Left/Right, A/D, left stick, d-pad), Vertical (Down/Up, S/W, left stick, d-pad), Jump
    // (Space, gamepad A), LeftHorizontal (Q/E, right stick), LeftVertical (F/R, right stick),
    // Submit, Cancel, Mouse X, Mouse Y, Mouse ScrollWheel.
    static AxisMapping Default();

    // Replaces a binding of the same name.
    void Add(AxisBinding binding);
    bool Has(const std::string& name) const { return Index(name) >= 0; }
    const std::vector<AxisBinding>& bindings() const { return bindings_; }

    // Advances the smoothed values by `dt` seconds of real time.
    template <class KeyHeld>
    void Update(float dt, KeyHeld&& held, const GamepadAxes& pad, Vector2 mouseDelta, Vector2 scroll);
    // Back to rest.
    void Clear();

    // False for an axis that is not bound.
    bool TryGetValue(const std::string& name, bool raw, float& out) const;
    // The binding's positive keys, for buttons; null when not bound.
    const std::vector<KeyCode>* ButtonKeys(const std::string& name) const;

private:
    int Index(const std::string& name) const;
    void Step(size_t i, float dt, bool negative, bool positive, const GamepadAxes& pad, Vector2 mouseDelta, Vector2 scroll);
    std::vector<AxisBinding> bindings_;
    std::vector<float> keyValues_, sticks_, raws_;
};

template <class KeyHeld>
void AxisMapping::Update(float dt, KeyHeld&& held, const GamepadAxes& pad, Vector2 mouseDelta, Vector2 scroll) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        bool neg = false, pos = false;
        for (KeyCode k : bindings_[i].negativeKeys) neg = neg || held(k);
        for (KeyCode k : bindings_[i].positiveKeys) pos = pos || held(k);
        Step(i, dt, neg, pos, pad, mouseDelta, scroll);
    }
}

}  // namespace engine
