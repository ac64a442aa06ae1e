#pragma once
// An on-screen control of the joystick layer that reads touches itself. VirtualJoystick polls
// every enabled one in the Input phase, after the frame's touches are known and before any
// game code reads the axes.
namespace engine {

class JoystickTouchControl {
public:
    virtual ~JoystickTouchControl() = default;
    virtual void PollTouches() = 0;
};

}  // namespace engine
