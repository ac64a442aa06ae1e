/*
 * Turns queued touch, hover and scroll events into handler calls on UI objects. Process updates
 * one pointer record per finger id, raycasts at its position, then passes the record to the press,
 * move and drag steps, which send events through ExecuteEvents. The records carry the state
 * between frames: what was pressed, what is dragged and which objects are hovered. Handlers can
 * destroy objects or disable this component, so objects are held through handles and read again
 * after calls that run handlers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Enabled event systems in the order they were enabled, which decides which one current() returns.
// Being a function-local static, the list is built on first use.
std::vector<Handle<EventSystem>>& EventSystemRegistry() {
    static std::vector<Handle<EventSystem>> r;
    return r;
}

// Nearest object that is an ancestor of both, where an object counts as its own ancestor. Returns
// nullptr if either is null or they sit in separate trees.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

// The object and its parents up to (not including) `stop`, taken before any handler runs.
std::vector<Handle<GameObject>> Chain(GameObject* from, GameObject* stop) {
    // Handles are collected up front because an exit or enter handler may destroy or reparent
    // objects in the middle of the walk. With a null stop the chain runs to the root.
    std::vector<Handle<GameObject>> out;
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        if (stop && t->gameObject() == stop) break;
        out.emplace_back(t->gameObject());
    }
    return out;
}
}  // namespace

PR_REGISTER(EventSystem) {
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    type.Field("doubleClickTime", &EventSystem::doubleClickTime);
}

EventSystem* EventSystem::current() {
    auto& r = EventSystemRegistry();
    // Entries of destroyed systems go first, so the loop below can dereference each handle without
    // a check.
    RemoveDeadHandles(r);
    for (auto& h : r)
        if (h->isActiveAndEnabled()) return h.get();
    return nullptr;
}

EventSystem* EventSystem::GetOrCreate() {
    if (EventSystem* es = current()) return es;
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    auto& r = EventSystemRegistry();
    RemoveDeadHandles(r);
    if (std::find(r.begin(), r.end(), Handle<EventSystem>(this)) == r.end()) r.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Must come before the records are lost: handlers still get their end-drag and exit events
    // when the system is switched off in mid-gesture.
    ReleaseAll();
    std::erase_if(EventSystemRegistry(), [this](const Handle<EventSystem>& h) { return !h || h.get() == this; });
}

void EventSystem::ReleaseAll() {
    for (auto& [id, p] : pointers_) {
        if (p.pointerDrag() && p.dragging())
            ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag(), &IEndDragHandler::OnEndDrag, p);
        HandlePointerExitAndEnter(p, nullptr);
    }
    pointers_.clear();
    down_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Set while the handlers below run, so an OnDeselect or OnSelect that tries to change the
    // selection is refused instead of recursing.
    if (selecting_) {
        Log::Error("Attempting to select " + (go ? go->name() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    if (go == selected_.get()) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    // The new selection is stored before any handler runs, so OnDeselect already sees it as
    // current.
    selected_ = go;
    ExecuteEvents::Execute<IDeselectHandler>(old, &IDeselectHandler::OnDeselect);
    // Read from the handle again, since OnDeselect may have destroyed the new object. Execute
    // ignores a null target.
    ExecuteEvents::Execute<ISelectHandler>(selected_.get(), &ISelectHandler::OnSelect);
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    // Records outlive the release, so finding one is not enough: the pointer must also be marked
    // down or hovering.
    auto d = down_.find(pointerId);
    return d != down_.end() && d->second && it->second.pointerCurrentRaycast().isValid();
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    UISystem::RaycastAll(e.position(), results);
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    auto d = down_.find(pointerId);
    if (it == pointers_.end() || d == down_.end() || !d->second) return nullptr;
    return &it->second;
}

PointerEventData& EventSystem::Pointer(int id) {
    // Creates the record on first use. A std::map does not move its elements, so the reference
    // stays valid while other ids are added.
    PointerEventData& p = pointers_[id];
    p.set_pointerId(id);
    return p;
}

void EventSystem::Raycast(PointerEventData& p) {
    RaycastResult r;
    UISystem::Raycast(p.position(), r);
    p.set_pointerCurrentRaycast(r);
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo) {
    // Compares the nearest select handler above the pressed object, so pressing a child of the
    // selected object keeps the selection. Pressing empty space gives null and clears it.
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& p, GameObject* newEnterTarget) {
    // Held as a handle because the exit handlers below may destroy the new target.
    Handle<GameObject> target(newEnterTarget);
    // Without a target, or without a living object last entered, there is no path to compare, so
    // everything recorded as hovered gets an exit. With a target, the code then goes on to the
    // enter events.
    if (!newEnterTarget || !p.pointerEnter()) {
        // Works on a copy, so handlers that change the record cannot disturb the loop.
        auto hovered = p.hovered;
        p.hovered.clear();
        for (auto& h : hovered)
            if (GameObject* g = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, &IPointerExitHandler::OnPointerExit, p);
        if (!target) {
            p.set_pointerEnter(nullptr);
            return;
        }
    }
    if (p.pointerEnter() == target.get() && target) return;
    // Only objects below the common ancestor change state. With A and B both under Panel, moving
    // from A to B sends exit to A and enter to B, and nothing to Panel. Moving from A to Panel
    // itself sends just the exit.
    GameObject* common = FindCommonRoot(p.pointerEnter(), target.get());
    Handle<GameObject> commonHandle(common);
    for (auto& h : Chain(p.pointerEnter(), common)) {
        GameObject* g = h.get();
        if (!g) continue;
        ExecuteEvents::Execute<IPointerExitHandler>(g, &IPointerExitHandler::OnPointerExit, p);
        std::erase_if(p.hovered, [g](const Handle<GameObject>& x) { return x.get() == g || !x; });
    }
    // Stored before the enter handlers run, so they see the new target in the event data.
    p.set_pointerEnter(target.get());
    for (auto& h : Chain(target.get(), commonHandle.get())) {
        GameObject* g = h.get();
        if (!g) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(g, &IPointerEnterHandler::OnPointerEnter, p);
        p.hovered.emplace_back(g);
    }
}

// Handles both ends of a press. The caller must have raycast first, as the target is taken from
// the pointer's current result.
void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released, bool cancelled) {
    GameObject* currentOverGo = p.pointerCurrentRaycast().gameObject.get();
    if (pressed) {
        p.set_eligibleForClick(true);
        p.set_delta(Vector2::zero());
        p.set_dragging(false);
        // Restored on each press, before OnInitializePotentialDrag, so a handler can turn the
        // threshold off for this one press.
        p.set_useDragThreshold(true);
        p.set_pressPosition(p.position());
        p.set_pointerPressRaycast(p.pointerCurrentRaycast());
        Handle<GameObject> over(currentOverGo);
        DeselectIfSelectionChanged(currentOverGo);
        currentOverGo = over.get();
        // A finger has no hover phase before it lands, so enter is sent here to arrive ahead of
        // pointer down.
        if (p.pointerEnter() != currentOverGo) HandlePointerExitAndEnter(p, currentOverGo);
        currentOverGo = over.get();
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, &IPointerDownHandler::OnPointerDown, p);
        currentOverGo = over.get();
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // If nothing handles the press, the click handler stands in as the pressed object, so
        // repeated clicks on it can still be counted.
        if (!newPressed) newPressed = newClick;
        float now = Time::unscaledTime();
        // The gap is measured from press to press. With doubleClickTime at 0.3, presses at 1.0 and
        // 1.2 seconds on the same object give a count of 2, while a next one at 1.6 starts again
        // at 1.
        if (newPressed && newPressed == p.lastPress() && now - p.clickTime() < doubleClickTime)
            p.set_clickCount(p.clickCount() + 1);
        else p.set_clickCount(1);
        p.set_pointerPress(newPressed);
        p.set_rawPointerPress(currentOverGo);
        p.set_pointerClick(newClick);
        p.set_clickTime(now);
        // Only remembered here. The drag begins in ProcessDrag once the pointer has moved far
        // enough.
        p.set_pointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
        if (GameObject* drag = p.pointerDrag())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, p);
    }
    // The order is up, then click or drop, then end drag, then exit. OnDrop therefore runs before
    // OnEndDrag, while the drag object is still set.
    if (released) {
        // A cancelled touch lifts without clicking.
        if (cancelled) p.set_eligibleForClick(false);
        Handle<GameObject> over(currentOverGo);
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress(), &IPointerUpHandler::OnPointerUp, p);
        currentOverGo = over.get();
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the handler under the pointer now to be the one found at the press, so
        // sliding off a button before lifting does not click it. Click and drop exclude each
        // other.
        if (p.pointerClick() && p.pointerClick() == clickHandler && p.eligibleForClick()) {
            ExecuteEvents::Execute<IPointerClickHandler>(p.pointerClick(), &IPointerClickHandler::OnPointerClick, p);
        } else if (p.pointerDrag() && p.dragging() && !cancelled) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.get(), &IDropHandler::OnDrop, p);
        }
        p.set_eligibleForClick(false);
        p.set_pointerPress(nullptr);
        p.set_rawPointerPress(nullptr);
        p.set_pointerClick(nullptr);
        // Sent for a cancelled touch too, so a drag that began also ends. The pressed object is
        // already cleared at this point, but dragging is still true.
        if (p.pointerDrag() && p.dragging())
            ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag(), &IEndDragHandler::OnEndDrag, p);
        p.set_dragging(false);
        p.set_pointerDrag(nullptr);
        // A finger that lifts leaves whatever it was over.
        HandlePointerExitAndEnter(p, nullptr);
        p.set_pointerEnter(nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& p) {
    HandlePointerExitAndEnter(p, p.pointerCurrentRaycast().gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    if (!p.IsPointerMoving() || !p.pointerDrag()) return;
    if (!p.dragging()) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (7, 7) gives 98 and does not.
        if (!p.useDragThreshold() || (p.pressPosition() - p.position()).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag(), &IBeginDragHandler::OnBeginDrag, p);
            // Set after OnBeginDrag, so that handler still sees dragging as false. The same event
            // then goes on to send the first OnDrag.
            p.set_dragging(true);
        }
    }
    if (p.dragging()) {
        // When a drag takes over from another object, such as a button inside a scrolling list,
        // the pressed one gets its pointer up now and loses its click. Later moves find it null
        // and send nothing.
        if (p.pointerPress() != p.pointerDrag()) {
            ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress(), &IPointerUpHandler::OnPointerUp, p);
            p.set_eligibleForClick(false);
            p.set_pointerPress(nullptr);
            p.set_rawPointerPress(nullptr);
        }
        ExecuteEvents::Execute<IDragHandler>(p.pointerDrag(), &IDragHandler::OnDrag, p);
    }
}

void EventSystem::Process(const std::vector<ui::PointerInput::Event>& events) {
    using Kind = ui::PointerInput::Event::Kind;
    // Handlers may destroy this event system, so the handle is tested before members are used
    // again for the next event.
    Handle<EventSystem> self(this);
    std::set<int> touched;
    for (const auto& e : events) {
        if (!self || !isActiveAndEnabled()) return;
        const int id = e.fingerId;
        switch (e.kind) {
            case Kind::Touch: {
                const bool isDown = down_[id];
                if (e.phase == ui::TouchPhase::Began) {
                    if (isDown) {
                        // A press without the release of the previous one: end that one first.
                        PointerEventData& old = Pointer(id);
                        // Ending it as cancelled sends pointer up, end drag and exit, but neither
                        // click nor drop.
                        ProcessPress(old, false, true, true);
                    }
                    PointerEventData& p = Pointer(id);
                    down_[id] = true;
                    p.set_button(PointerEventData::InputButton::Left);
                    p.set_scrollDelta(Vector2::zero());
                    p.set_delta(Vector2::zero());
                    p.set_position(e.position);
                    Raycast(p);
                    ProcessPress(p, true, false, false);
                    ProcessMove(p);
                } else if (!isDown) {
                    break;  // a move or release of a touch we never saw begin
                } else if (e.phase == ui::TouchPhase::Moved || e.phase == ui::TouchPhase::Stationary) {
                    PointerEventData& p = Pointer(id);
                    // The delta must be taken before the position is overwritten.
                    p.set_delta(e.position - p.position());
                    p.set_position(e.position);
                    Raycast(p);
                    ProcessMove(p);
                    ProcessDrag(p);
                } else {
                    PointerEventData& p = Pointer(id);
                    p.set_delta(e.position - p.position());
                    p.set_position(e.position);
                    Raycast(p);
                    // The release itself neither moves nor drags.
                    ProcessPress(p, false, true, e.phase == ui::TouchPhase::Canceled);
                    down_[id] = false;
                }
                touched.insert(id);
                break;
            }
            case Kind::Hover: {
                // Read from down_ rather than from the record, which may hold an old position. A
                // pointer that starts hovering gets a zero delta instead of a jump.
                bool existed = down_[id];
                PointerEventData& p = Pointer(id);
                down_[id] = true;
                p.set_delta(existed ? e.position - p.position() : Vector2::zero());
                p.set_position(e.position);
                Raycast(p);
                ProcessMove(p);
                touched.insert(id);
                break;
            }
            case Kind::HoverEnd: {
                if (down_[id]) HandlePointerExitAndEnter(Pointer(id), nullptr);
                down_[id] = false;
                touched.insert(id);
                break;
            }
            case Kind::Scroll: {
                PointerEventData& p = Pointer(id);
                // Scrolling does not mark the pointer as down or touched, so a hovering pointer
                // that only scrolled is still checked in the held pass below.
                p.set_position(e.position);
                Raycast(p);
                p.set_scrollDelta(e.scrollDelta);
                GameObject* handler =
                    ExecuteEvents::GetEventHandler<IScrollHandler>(p.pointerCurrentRaycast().gameObject.get());
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(handler, &IScrollHandler::OnScroll, p);
                // The record is looked up again because the scroll handler may have disabled the
                // system, which clears the map. Resetting keeps this scroll amount out of later
                // events.
                if (self) Pointer(id).set_scrollDelta(Vector2::zero());
                break;
            }
        }
    }
    if (!self) return;
    // Held pointers that did not move still notice what comes and goes under them.
    std::vector<int> held;
    // Ids are gathered first, since handlers called in the next loop can change down_.
    for (auto& [id, isDown] : down_)
        if (isDown && !touched.count(id)) held.push_back(id);
    for (int id : held) {
        if (!self || !isActiveAndEnabled()) return;
        PointerEventData& p = Pointer(id);
        // These pointers did not move, so they get enter and exit events but no drag.
        p.set_delta(Vector2::zero());
        Raycast(p);
        ProcessMove(p);
    }
}

}  // namespace engine
