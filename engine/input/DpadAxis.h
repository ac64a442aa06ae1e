#pragma once
// A directional-pad axis of the joystick layer: while pressed it writes its multiplier into its
// virtual axis (AxisName), and 0 once released. It is pressed by the finger that touched it:
// through pointer events (OnPointerDown / OnPointerUp with the pointer's id, from the UI), or,
// when it has a `touchRect`, by a touch that begins inside that screen rectangle. Only the
// finger that pressed it releases it.
//
// Enabled pads are listed in a registry; the game frees stuck pads through it (TryRelease by
// finger after a cut-scene, ForceReleaseAllItems after the pause).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/JoystickTouchControl.h"
#include "engine/input/TouchCapture.h"
#include "engine/input/VirtualAxis.h"
#include "engine/math/Rect.h"

namespace engine {

class DpadAxis : public MonoBehaviour, public JoystickTouchControl {
    PR_TYPE(DpadAxis, MonoBehaviour)
public:
    std::string AxisName = "Horizontal";
    // The value written while pressed (the drive/reverse switch and the fuel gate change it; a
    // held pad follows the change at the next Input phase).
    float AxisMultiplier = 1;
    // Screen area (virtual pixels) that presses the pad; without size, only pointer events do.
    Rect touchRect;
    // The finger holding the pad, -1 when not held.
    int LastFingerId = -1;

    const std::shared_ptr<VirtualAxis>& virtualAxis() const { return virtualAxis_; }
    float value() const { return virtualAxis_ ? virtualAxis_->value() : 0.0f; }

    void OnPointerDown(int pointerId);
    void OnPointerUp(int pointerId);

    // If the pad is held by that finger: value 0 and finger -1; otherwise nothing.
    void TryRelease(int fingerId);
    // If the value is not 0: logs "<object>:<axis> relsease from <value>" as an error with the
    // pad's object as context, then value 0 and finger -1.
    void TryForceRelease();
    // TryForceRelease on every enabled pad.
    static void ForceReleaseAllItems();
    // The enabled pads, in the order they were enabled.
    static std::vector<DpadAxis*> AllItems();

    void OnEnable() override;
    void OnDisable() override;
    void PollTouches() override;

    // Forgets every pad (InputSystem::Install).
    static void ResetRegistry();

private:
    void EnsureAxis();
    std::shared_ptr<VirtualAxis> virtualAxis_;
    TouchCapture capture_;
    bool registered_ = false;
};

}  // namespace engine
