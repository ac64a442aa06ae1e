/*
 * Collects pointer events in one process-wide queue until a consumer drains it. Each reporting
 * call fills an Event and appends it, so arrival order is delivery order and a tap is simply a
 * down followed by an up.
 */
#include "engine/ui/PointerInput.h"

namespace engine::ui {

namespace {
std::vector<PointerInput::Event>& Queue() {
    static std::vector<PointerInput::Event> q;
    return q;
}
}  // namespace

void PointerInput::Touch(int fingerId, const Vector2& position, TouchPhase phase) {
    Event e;
    e.kind = Event::Kind::Touch;
    // A negative id becomes finger 0, so a touch can't pass for the hover pointer, whose id is -1.
    e.fingerId = fingerId < 0 ? 0 : fingerId;
    e.position = position;
    e.phase = phase;
    Queue().push_back(e);
}

void PointerInput::Tap(const Vector2& position) {
    Down(0, position);
    Up(0, position);
}

void PointerInput::Scroll(const Vector2& position, const Vector2& delta) {
    Event e;
    e.kind = Event::Kind::Scroll;
    e.fingerId = kHoverPointerId;
    e.position = position;
    e.scrollDelta = delta;
    Queue().push_back(e);
}

void PointerInput::Hover(const Vector2& position) {
    Event e;
    e.kind = Event::Kind::Hover;
    e.fingerId = kHoverPointerId;
    e.position = position;
    Queue().push_back(e);
}

void PointerInput::EndHover() {
    Event e;
    e.kind = Event::Kind::HoverEnd;
    e.fingerId = kHoverPointerId;
    Queue().push_back(e);
}

std::vector<PointerInput::Event> PointerInput::TakeEvents() {
    std::vector<Event> out;
    // Swapping with an empty vector hands over the batch and empties the queue at once.
    out.swap(Queue());
    return out;
}

bool PointerInput::HasEvents() { return !Queue().empty(); }
void PointerInput::Clear() { Queue().clear(); }

}  // namespace engine::ui
