/*
 * Finds or registers the named axis on enable and keeps the pointer, which the later calls write
 * through: sideways tilt times the gain each frame, zero on disable.
 */
#include "gameplay/vehicles/CrossPlatformAccelerometerAxis.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"

using namespace engine;
using XInput = CrossPlatformInputManager;

PR_REGISTER(CrossPlatformInput::AccelerometerAxis) {
    type.Field("axisName", &CrossPlatformInput::AccelerometerAxis::axisName);
    type.Field("gyroTiltMultiplier", &CrossPlatformInput::AccelerometerAxis::gyroTiltMultiplier);
}

namespace CrossPlatformInput {

void AccelerometerAxis::OnEnable() {
    if (XInput::AxisExists(axisName)) {
        valueAxis = XInput::VirtualAxisReference(axisName);
        return;
    }
    valueAxis = std::make_shared<XInput::VirtualAxis>(axisName);
    XInput::RegisterVirtualAxis(valueAxis);
}

void AccelerometerAxis::OnDisable() {
    if (valueAxis) valueAxis->Update(0);
}

void AccelerometerAxis::Update() {
    // The product is not clamped here: a tilt of 0.6 with the default gain of 2 sends 1.2.
    if (valueAxis) valueAxis->Update(Input::acceleration().x * gyroTiltMultiplier);
}

}  // namespace CrossPlatformInput
