#pragma once
// The state of one pointer (a finger, or the mouse hovering) as the event system tracks it and
// hands it to the handlers. Positions are virtual-screen pixels, origin bottom left, y up.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId() const { return pointerId_; }
    void set_pointerId(int id) { pointerId_ = id; }
    const Vector2& position() const { return position_; }
    void set_position(const Vector2& p) { position_ = p; }
    // Movement since the previous event of this pointer.
    const Vector2& delta() const { return delta_; }
    void set_delta(const Vector2& d) { delta_ = d; }
    const Vector2& pressPosition() const { return pressPosition_; }
    void set_pressPosition(const Vector2& p) { pressPosition_ = p; }
    const Vector2& scrollDelta() const { return scrollDelta_; }
    void set_scrollDelta(const Vector2& d) { scrollDelta_ = d; }
    InputButton button() const { return button_; }
    void set_button(InputButton b) { button_ = b; }
    int clickCount() const { return clickCount_; }
    void set_clickCount(int c) { clickCount_ = c; }
    float clickTime() const { return clickTime_; }
    void set_clickTime(float t) { clickTime_ = t; }

    // The object that got the press (the handler of pointer down, or of click without one).
    GameObject* pointerPress() const { return pointerPress_.get(); }
    void set_pointerPress(GameObject* g);
    GameObject* lastPress() const { return lastPress_.get(); }
    // The object the pointer went down on, handler or not.
    GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
    void set_rawPointerPress(GameObject* g) { rawPointerPress_ = g; }
    GameObject* pointerClick() const { return pointerClick_.get(); }
    void set_pointerClick(GameObject* g) { pointerClick_ = g; }
    GameObject* pointerDrag() const { return pointerDrag_.get(); }
    void set_pointerDrag(GameObject* g) { pointerDrag_ = g; }
    GameObject* pointerEnter() const { return pointerEnter_.get(); }
    void set_pointerEnter(GameObject* g) { pointerEnter_ = g; }

    const RaycastResult& pointerCurrentRaycast() const { return currentRaycast_; }
    void set_pointerCurrentRaycast(const RaycastResult& r) { currentRaycast_ = r; }
    const RaycastResult& pointerPressRaycast() const { return pressRaycast_; }
    void set_pointerPressRaycast(const RaycastResult& r) { pressRaycast_ = r; }

    bool eligibleForClick() const { return eligibleForClick_; }
    void set_eligibleForClick(bool v) { eligibleForClick_ = v; }
    bool dragging() const { return dragging_; }
    void set_dragging(bool v) { dragging_ = v; }
    // Whether a drag starts only past the event system's threshold (a slider turns it off).
    bool useDragThreshold() const { return useDragThreshold_; }
    void set_useDragThreshold(bool v) { useDragThreshold_ = v; }

    bool IsPointerMoving() const { return delta_.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta_.sqrMagnitude() > 0.0f; }

    // A handler may mark the event used.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    // Objects the pointer is over (entered and not yet exited), innermost first.
    std::vector<Handle<GameObject>> hovered;

private:
    int pointerId_ = 0;
    Vector2 position_, delta_, pressPosition_, scrollDelta_;
    InputButton button_ = InputButton::Left;
    int clickCount_ = 0;
    float clickTime_ = 0;
    Handle<GameObject> pointerPress_, lastPress_, rawPointerPress_, pointerClick_, pointerDrag_, pointerEnter_;
    RaycastResult currentRaycast_, pressRaycast_;
    bool eligibleForClick_ = false;
    bool dragging_ = false;
    bool useDragThreshold_ = true;
    bool used_ = false;
};

}  // namespace engine
