#pragma once
// The joystick layer: the main registry of named virtual axes and buttons, written by on-screen
// directional pads, sticks and buttons and by game components, read by the vehicles. Separate
// from the cross-platform layer and the touch-area layer: a value written in one is not seen in
// the others.
//
// Reading an axis gives the device's own axis of that name when it is non-zero (keyboard and
// gamepad drive the layer this way on desktop: arrows/WASD -> "Horizontal"/"Vertical", Space ->
// "Jump"), otherwise the first non-zero value among the sources registered under the name,
// otherwise 0. Non-zero means a magnitude above 1e-8.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"

namespace engine {

class Component;

class VirtualJoystick {
public:
    // Registering the same source twice keeps one entry.
    static void RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis);
    static void UnregisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis);
    static void RegisterVirtualButton(const std::shared_ptr<VirtualButton>& button);
    static void UnregisterVirtualButton(const std::shared_ptr<VirtualButton>& button);

    static float GetAxis(const std::string& name, bool raw = false);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name, true); }
    // The device button of that name ("Jump": Space) or any registered button of that name.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // Registered sources under a name.
    static int AxisSourceCount(const std::string& name);
    static int ButtonCount(const std::string& name);

    // On-screen controls that poll touches (JoystickTouchControl) while enabled.
    static void AddTouchControl(Component* control);
    static void RemoveTouchControl(Component* control);
    // Polls them; the Input phase calls it.
    static void UpdateTouchControls();

    // Forgets every registration (InputSystem::Install).
    static void Reset();
};

}  // namespace engine
