#pragma once
// A button of the joystick layer (ButtonName, "Jump" by default), held while the finger that
// pressed it stays down: pressed through pointer events (OnPointerDown / OnPointerUp with the
// pointer's id) or by a touch that begins inside `touchRect`.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/JoystickTouchControl.h"
#include "engine/input/TouchCapture.h"
#include "engine/input/VirtualButton.h"
#include "engine/math/Rect.h"

namespace engine {

class JoystickButton : public MonoBehaviour, public JoystickTouchControl {
    PR_TYPE(JoystickButton, MonoBehaviour)
public:
    std::string ButtonName = "Jump";
    Rect touchRect;
    int LastFingerId = -1;

    const std::shared_ptr<VirtualButton>& virtualButton() const { return button_; }
    void OnPointerDown(int pointerId);
    void OnPointerUp(int pointerId);

    void OnEnable() override;
    void OnDisable() override;
    void PollTouches() override;

private:
    void EnsureButton();
    std::shared_ptr<VirtualButton> button_;
    TouchCapture capture_;
    bool registered_ = false;
};

}  // namespace engine
