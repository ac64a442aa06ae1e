#pragma once
// Tilt steering on the joystick layer: the device's sideways acceleration times a gain, written
// into the axis `axisName` each frame while enabled (not clamped: a hard tilt gives more than 1).
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/VirtualAxis.h"

class AccelerometerAxis : public engine::MonoBehaviour {
    PR_TYPE(AccelerometerAxis, engine::MonoBehaviour)
public:
    std::string axisName = "Horizontal";
    float gyroTiltMultiplier = 2;
    // Made on the first enable; registered with the joystick layer while enabled.
    std::shared_ptr<engine::VirtualAxis> valueAxis;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
