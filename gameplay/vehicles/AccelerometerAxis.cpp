/*
 * Feeds device tilt into a virtual joystick axis that is registered only while the component is
 * enabled.
 */
#include "gameplay/vehicles/AccelerometerAxis.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualJoystick.h"

using namespace engine;

PR_REGISTER(AccelerometerAxis) {
    type.Field("axisName", &AccelerometerAxis::axisName);
    type.Field("gyroTiltMultiplier", &AccelerometerAxis::gyroTiltMultiplier);
}

void AccelerometerAxis::OnEnable() {
    // The axis is kept across disabling, so a later change of axisName does not rename it.
    if (!valueAxis) valueAxis = std::make_shared<VirtualAxis>(axisName);
    VirtualJoystick::RegisterVirtualAxis(valueAxis);
}

void AccelerometerAxis::OnDisable() { VirtualJoystick::UnregisterVirtualAxis(valueAxis); }

// With the default gain of 2, a reading of 0.3 gives 0.6.
void AccelerometerAxis::Update() { valueAxis->set_value(Input::acceleration().x * gyroTiltMultiplier); }
