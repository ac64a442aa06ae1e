/*
 * Changes active and interactable states only where they differ from the wanted value, and runs
 * optional callbacks. The component and list overloads all end in the single-object versions, so
 * the null test and the comparison live in one place. The list helpers let a screen collect
 * objects to show and hide before toggling them.
 */
#include "framework/extensions/ObjectActivation.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

void ObjectActivation::ToggleOjectActive(engine::GameObject* object, bool flag) {
    // The object's own flag is compared, not its state in the hierarchy, so a child already
    // switched on under a hidden parent is left alone.
    if (object && object->activeSelf() != flag) object->SetActive(flag);
}

void ObjectActivation::ToggleOjectActive(engine::Component* component, bool flag) {
    if (component) ToggleOjectActive(component->gameObject(), flag);
}

void ObjectActivation::ToggleButtonInteractable(engine::Button* button, bool flag) {
    if (button && button->interactable() != flag) button->set_interactable(flag);
}

void ObjectActivation::ToggleButtonInteractable(const std::vector<engine::Handle<engine::Button>>* buttons, bool flag) {
    if (!buttons) return;
    for (const auto& b : *buttons) ToggleButtonInteractable(b.get(), flag);
}

void ObjectActivation::AddList(std::vector<engine::Handle<engine::GameObject>>& showList,
                               std::vector<engine::Handle<engine::GameObject>>& hideList,
                               const std::vector<engine::Handle<engine::GameObject>>* items, bool flag) {
    if (!items) return;
    // Items are appended without a check for duplicates.
    auto& to = flag ? showList : hideList;
    to.insert(to.end(), items->begin(), items->end());
}

// Removing {A} from {A, A, B} leaves {A, B}; listing A twice in items removes both. Items not in
// the list are skipped.
void ObjectActivation::RemoveRanger(std::vector<engine::Handle<engine::GameObject>>& list,
                                    const std::vector<engine::Handle<engine::GameObject>>& items) {
    for (const auto& item : items) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
}

void ObjectActivation::InvokeAction(const std::function<void()>& callback) {
    if (callback) callback();
}

// No test is needed here because NamedAction's call operator ignores an empty call.
void ObjectActivation::InvokeAction(const NamedAction& callback) { callback(); }

void ObjectActivation::InvokeAction(engine::UIEvent<>* event) {
    if (event) event->Invoke();
}

std::shared_ptr<engine::Sprite> ObjectActivation::GetIcon(const std::string& path) {
    return engine::Resources::Load<engine::Sprite>(path);
}

// Only an empty call counts as a null action; a missing target still yields a line. Target "Shop"
// with method "Open" gives "Shop --> Open -- ".
std::string ObjectActivation::GetActionInfo(const NamedAction& callback) {
    if (!callback) return " null Action";
    const engine::Object* target = callback.target.get();
    return (target ? target->name() : std::string(" -> null target")) + " --> " + callback.method + " -- ";
}
