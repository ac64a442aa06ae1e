#pragma once
// A drag area of the touch-area layer: while a finger that began inside `area` (virtual-screen
// pixels; the whole screen without size) moves, the horizontal and vertical axes give its speed
// in pixels per 1/60 s times `sensitivity`.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/TouchCapture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class TouchArea : public MonoBehaviour {
    PR_TYPE(TouchArea, MonoBehaviour)
public:
    std::string horizontalAxisName = "TX";
    std::string verticalAxisName = "TY";
    float sensitivity = 1;
    Rect area;

    // This frame's drag axes (zero when no finger drags).
    Vector2 axisValue() const { return value_; }
    int fingerId() const { return capture_.fingerId(); }

    void OnEnable() override;
    void OnDisable() override;
    // Follows the fingers of this frame; TouchAreaInput::Update calls it.
    void PollTouches();

private:
    TouchCapture capture_;
    Vector2 value_;
};

}  // namespace engine
