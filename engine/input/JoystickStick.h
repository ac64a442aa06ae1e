#pragma once
// A thumb stick of the joystick layer: the finger's offset from where it landed, over
// `MovementRange` pixels, gives the two axes (length at most 1). Driven by pointer events
// (OnPointerDown / OnDrag / OnPointerUp with the pointer's id and virtual-screen position) or by
// a touch that begins inside `touchRect`.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/JoystickTouchControl.h"
#include "engine/input/TouchCapture.h"
#include "engine/input/VirtualAxis.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class JoystickStick : public MonoBehaviour, public JoystickTouchControl {
    PR_TYPE(JoystickStick, MonoBehaviour)
public:
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    float MovementRange = 50;
    Rect touchRect;
    int LastFingerId = -1;

    Vector2 value() const;
    void OnPointerDown(int pointerId, const Vector2& position);
    void OnDrag(int pointerId, const Vector2& position);
    void OnPointerUp(int pointerId);

    void OnEnable() override;
    void OnDisable() override;
    void PollTouches() override;

private:
    void EnsureAxes();
    void Register(bool on);
    std::shared_ptr<VirtualAxis> horizontal_, vertical_;
    Vector2 origin_;
    TouchCapture capture_;
    bool registered_ = false;
};

}  // namespace engine
