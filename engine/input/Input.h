#pragma once
// What game code reads of the device in this frame.
// Positions are virtual-screen pixels, origin bottom left, y up. The mouse's left button is
// finger 0 as a touch too (and finger 0 of a touch screen presses mouse button 0). Escape is
// the back key (Android's back key arrives as Escape).
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TypedInput.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // Touches of this frame, in the order the fingers went down. A default touch for an index
    // out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return true; }
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Held; went down this frame; went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By SDL key name ("Escape", "Left", "W"; without case). An unknown name logs one error
    // and reads false.
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    // Any key or mouse button held / gone down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Device axes ("Horizontal", "Vertical", "Jump", ...), smoothed from keys, or raw (-1, 0, 1).
    // An axis that is not bound logs one error and reads 0.
    static float GetAxis(const std::string& axisName);
    static float GetAxisRaw(const std::string& axisName);
    // Whether the device has an axis of that name, asked without the error GetAxis logs.
    static bool HasAxis(const std::string& axisName);
    // The axis's positive keys as a button ("Jump": Space).
    static bool GetButton(const std::string& buttonName);
    static bool GetButtonDown(const std::string& buttonName);
    static bool GetButtonUp(const std::string& buttonName);

    // The tilt stand-in (see InputSystem::SetAcceleration).
    static Vector3 acceleration();
    // Text typed this frame (UTF-8); Backspace adds "\b" and Return "\n".
    static const std::string& inputString();
    // Text and key presses of this frame in their order, with key repeats (input fields).
    static const std::vector<TypedInput>& typed();
    // How far the mouse moved this frame (virtual pixels).
    static Vector2 mouseDelta();
};

}  // namespace engine
