#pragma once
// One finger on the screen in this frame. Positions are virtual-screen pixels (origin bottom
// left, y up). A touch is Began in its first frame, Moved or Stationary while held, Ended (or
// Canceled, when the window lost focus) in its last frame, and gone the frame after.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame (zero in the first frame).
    Vector2 deltaPosition;
    // Real time since the previous frame.
    float deltaTime = 0;
    // 1 for a single touch; 2, 3... for quick repeated taps at the same place.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine
