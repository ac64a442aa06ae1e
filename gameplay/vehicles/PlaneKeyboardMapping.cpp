/*
 * Switches four axes of the shared input mapping to helicopter keys when enabled and back to the
 * default keys when disabled. The axis names bound in UseHelicopterKeys and those listed in
 * UseCarKeys have to stay the same set, or an axis would not be given back.
 */
#include "gameplay/vehicles/PlaneKeyboardMapping.h"

#include "engine/input/AxisMapping.h"
#include "engine/input/InputSystem.h"

using namespace engine;

PR_REGISTER(PlaneKeyboardMapping) {}

void PlaneKeyboardMapping::OnEnable() { UseHelicopterKeys(); }
void PlaneKeyboardMapping::OnDisable() { UseCarKeys(); }

void PlaneKeyboardMapping::UseHelicopterKeys() {
    using K = KeyCode;
    AxisMapping& m = InputSystem::mapping();
    m.Add({"LeftVertical", {K::S}, {K::W}, 3, 3, 0.19f, true, 3, true, AxisSource::Keys});
    m.Add({"LeftHorizontal", {K::A}, {K::D}, 3, 3, 0.19f, true, 2, false, AxisSource::Keys});
    // The two arrow axes also take joystick buttons 10 to 13; the two letter axes have no buttons.
    m.Add({"Vertical", {K::DownArrow, K::JoystickButton11}, {K::UpArrow, K::JoystickButton10}, 3, 3, 0.19f, true, 1,
           true, AxisSource::Keys});
    m.Add({"Horizontal", {K::LeftArrow, K::JoystickButton12}, {K::RightArrow, K::JoystickButton13}, 3, 3, 0.19f, true,
           0, false, AxisSource::Keys});
}

void PlaneKeyboardMapping::UseCarKeys() {
    // Restores from a fresh default set, not from a copy saved before the switch, so custom
    // bindings of these four axes do not come back.
    const AxisMapping defaults = AxisMapping::Default();
    AxisMapping& m = InputSystem::mapping();
    for (const AxisBinding& b : defaults.bindings())
        if (b.name == "LeftVertical" || b.name == "LeftHorizontal" || b.name == "Vertical" || b.name == "Horizontal")
            m.Add(b);
}
