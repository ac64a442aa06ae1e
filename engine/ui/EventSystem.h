#pragma once
// Turns pointer input into UI events. There is one per scene, made on demand (an object named
// "EventSystem") the first time a canvas needs it. Each frame the UI pass hands it the queued
// pointer input (ui::PointerInput); for each pointer it finds the top graphic under it and
// sends enter/exit, down, up, click, drag (past pixelDragThreshold) and scroll events.
#include <map>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem : public UIBehaviour {
    PR_TYPE(EventSystem, UIBehaviour)
public:
    // The live, enabled event system (the first one), nullptr when none.
    static EventSystem* current();
    static EventSystem* GetOrCreate();

    // Pixels a pressed pointer must move before a drag begins.
    int pixelDragThreshold = 10;
    // Presses closer in time than this on the same object count up clickCount.
    float doubleClickTime = 0.3f;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the previous object and selects this one (either may be null).
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }
    // Whether the pointer is over a UI graphic (as of its last event).
    bool IsPointerOverGameObject(int pointerId = ui::PointerInput::kHoverPointerId) const;
    // Every graphic under the position, top first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // The state of a pointer, nullptr when it is not down (or hovering, for -1).
    const PointerEventData* GetPointerData(int pointerId) const;

    // The UI pass: delivers this frame's input.
    void Process(const std::vector<ui::PointerInput::Event>& events);

    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int id);
    void Raycast(PointerEventData& p);
    void ProcessPress(PointerEventData& p, bool pressed, bool released, bool cancelled);
    void ProcessMove(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void HandlePointerExitAndEnter(PointerEventData& p, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo);
    void ReleaseAll();

    std::map<int, PointerEventData> pointers_;  // kept after release for double clicks
    std::map<int, bool> down_;                  // which of them are pressed (or hovering)
    Handle<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine
