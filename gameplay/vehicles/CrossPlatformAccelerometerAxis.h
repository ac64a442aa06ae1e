#pragma once
// Tilt steering on the cross-platform layer (read by the driver figure and the steered front
// part): the device's sideways acceleration times a gain, written each frame while enabled.
// The layer keeps one axis per name, so an existing axis of that name is shared, and the axis
// stays registered once made.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/CrossPlatformInputManager.h"

namespace CrossPlatformInput {

class AccelerometerAxis : public engine::MonoBehaviour {
    PR_TYPE(AccelerometerAxis, engine::MonoBehaviour)
public:
    std::string axisName = "Horizontal";
    float gyroTiltMultiplier = 2;
    std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis> valueAxis;

    void OnEnable() override;
    // Leaves the axis registered but at rest, so a switched-off tilt does not hold a lean.
    void OnDisable() override;
    void Update() override;
};

}  // namespace CrossPlatformInput
