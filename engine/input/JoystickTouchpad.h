#pragma once
// A drag area of the joystick layer ("TX" turns the garage showroom): while a finger that began
// inside `touchRect` (the whole screen without size) moves, the axes give its speed in pixels per
// 1/60 s times `sensitivity`; 0 when it rests or lifts.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/JoystickTouchControl.h"
#include "engine/input/TouchCapture.h"
#include "engine/input/VirtualAxis.h"
#include "engine/math/Rect.h"

namespace engine {

class JoystickTouchpad : public MonoBehaviour, public JoystickTouchControl {
    PR_TYPE(JoystickTouchpad, MonoBehaviour)
public:
    std::string HorizontalAxisName = "TX";
    std::string VerticalAxisName = "TY";
    float sensitivity = 1;
    Rect touchRect;

    void OnEnable() override;
    void OnDisable() override;
    void PollTouches() override;

private:
    void EnsureAxes();
    void Register(bool on);
    std::shared_ptr<VirtualAxis> horizontal_, vertical_;
    TouchCapture capture_;
    bool registered_ = false;
};

}  // namespace engine
