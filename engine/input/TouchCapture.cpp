/*
 * Holds at most one finger: with none held, Update looks for a touch that begins inside the area,
 * and with one held it follows that id until the touch ends, is canceled or is no longer listed.
 */
#include "engine/input/TouchCapture.h"

#include "engine/input/Input.h"

namespace engine {

bool TouchCapture::Covers(const Rect& area, const Vector2& point) {
    if (area.width <= 0 || area.height <= 0) return true;
    return area.Contains(point);
}

Vector2 TouchCapture::DragAxes(const Vector2& delta, float deltaTime, float sensitivity) {
    // The negated test also turns away NaN.
    if (!(deltaTime > 0)) return Vector2();
    // At sensitivity 1, 10 pixels in 1/30 s give 10 * 1 / (1/30 * 60) = 5.
    return delta * (sensitivity / (deltaTime * 60.0f));
}

TouchCapture::Change TouchCapture::Update(const Rect& area) {
    delta_ = Vector2();
    const auto& touches = Input::touches();
    if (finger_ >= 0) {
        for (const auto& t : touches) {
            if (t.fingerId != finger_) continue;
            position_ = t.position;
            delta_ = t.deltaPosition;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
            return Change::None;
        }
        finger_ = -1;
        return Change::Released;
    }
    for (const auto& t : touches) {
        if (t.phase != TouchPhase::Began || !Covers(area, t.position)) continue;
        finger_ = t.fingerId;
        press_ = position_ = t.position;
        return Change::Pressed;
    }
    return Change::None;
}

}  // namespace engine
