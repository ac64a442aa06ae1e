#pragma once
// Follows the one finger that went down inside a screen area until it lifts: the press logic the
// touch-driven controls share. Areas are virtual-screen pixels; an area without size covers the
// whole screen.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class TouchCapture {
public:
    enum class Change { None, Pressed, Released };

    // Looks at this frame's touches (call once per frame, in the Input phase).
    Change Update(const Rect& area);
    // Forgets the finger without a release.
    void Reset() { finger_ = -1; delta_ = Vector2(); }

    bool held() const { return finger_ >= 0; }
    int fingerId() const { return finger_; }
    Vector2 position() const { return position_; }
    Vector2 pressPosition() const { return press_; }
    // Movement of the finger in this frame.
    Vector2 delta() const { return delta_; }

    static bool Covers(const Rect& area, const Vector2& point);
    // Drag axes from a finger's movement: its speed in pixels per 1/60 s (so the value does not
    // depend on the frame rate) times `sensitivity`; 0 for a frame without time.
    static Vector2 DragAxes(const Vector2& delta, float deltaTime, float sensitivity);

private:
    int finger_ = -1;
    Vector2 position_, press_, delta_;
};

}  // namespace engine
