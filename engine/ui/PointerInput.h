#pragma once
// Where pointers enter the UI. The input layer (and tests) report touches here, in virtual-screen
// pixels (origin bottom left, y up); the UI pass of the next frame delivers them in order, so a
// down and an up in the same frame still make a click. Finger ids are >= 0 (the mouse's button
// is finger 0); the hovering mouse without a pressed button is the pointer -1.
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::ui {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

class PointerInput {
public:
    static constexpr int kHoverPointerId = -1;

    struct Event {
        enum class Kind { Touch, Scroll, Hover, HoverEnd } kind = Kind::Touch;
        int fingerId = 0;
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
        Vector2 scrollDelta;
    };

    static void Touch(int fingerId, const Vector2& position, TouchPhase phase);
    static void Down(int fingerId, const Vector2& position) { Touch(fingerId, position, TouchPhase::Began); }
    static void Move(int fingerId, const Vector2& position) { Touch(fingerId, position, TouchPhase::Moved); }
    static void Up(int fingerId, const Vector2& position) { Touch(fingerId, position, TouchPhase::Ended); }
    // A touch the system took away (no click comes of it).
    static void Cancel(int fingerId, const Vector2& position) { Touch(fingerId, position, TouchPhase::Canceled); }
    // Down and up at once on finger 0.
    static void Tap(const Vector2& position);
    // A wheel turn over `position`; y > 0 is away from the user (scrolls content down into view).
    static void Scroll(const Vector2& position, const Vector2& delta);
    // The mouse moved without a pressed button / left the window.
    static void Hover(const Vector2& position);
    static void EndHover();

    // The events since the last call, oldest first (the UI pass takes them).
    static std::vector<Event> TakeEvents();
    static bool HasEvents();
    static void Clear();
};

}  // namespace engine::ui
