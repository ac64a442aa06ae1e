#pragma once
// Shared activation helpers of the meta screens (the unlock panel, the mode buttons, the garage's
// lock marks, the widget-stack buttons): an object's active state or a button's interactable
// state is changed only when it differs from the wanted one, and missing objects and lists are
// skipped, so refreshing a screen every frame touches nothing that is already right.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

// A callback that remembers what it calls, so diagnostic lines can name its target and method.
struct NamedAction {
    engine::Handle<engine::Object> target;
    std::string method;
    std::function<void()> call;

    NamedAction() = default;
    NamedAction(const engine::Object* t, std::string m, std::function<void()> fn)
        : target(const_cast<engine::Object*>(t)), method(std::move(m)), call(std::move(fn)) {}
    explicit operator bool() const { return static_cast<bool>(call); }
    void operator()() const {
        if (call) call();
    }
};

class ObjectActivation {
public:
    static void ToggleOjectActive(engine::GameObject* object, bool flag);
    static void ToggleOjectActive(engine::Component* component, bool flag);
    template <class T>
    static void ToggleOjectActive(const std::vector<engine::Handle<T>>* list, bool flag) {
        if (!list) return;
        for (const auto& h : *list) ToggleOne(h.get(), flag);
    }
    template <class T>
    static void ToggleOjectActive(const std::vector<engine::Handle<T>>& list, bool flag) {
        ToggleOjectActive(&list, flag);
    }
    template <class T>
    static void ToggleOjectActive(bool flag, const std::vector<engine::Handle<T>>* array) {
        ToggleOjectActive(array, flag);
    }

    static void ToggleButtonInteractable(engine::Button* button, bool flag);
    static void ToggleButtonInteractable(const std::vector<engine::Handle<engine::Button>>* buttons, bool flag);

    // Appends the items to the show list when flag, else to the hide list.
    static void AddList(std::vector<engine::Handle<engine::GameObject>>& showList,
                        std::vector<engine::Handle<engine::GameObject>>& hideList,
                        const std::vector<engine::Handle<engine::GameObject>>* items, bool flag);
    // Removes from the list one occurrence of each of the items it contains.
    static void RemoveRanger(std::vector<engine::Handle<engine::GameObject>>& list,
                             const std::vector<engine::Handle<engine::GameObject>>& items);

    static void InvokeAction(const std::function<void()>& callback);
    static void InvokeAction(const NamedAction& callback);
    static void InvokeAction(engine::UIEvent<>* event);

    // The sprite resource at the path (nullptr, logged once by the catalogue, when missing).
    static std::shared_ptr<engine::Sprite> GetIcon(const std::string& path);
    // " null Action" for none; else the target's name (" -> null target" without one) + " --> " +
    // the method's name + " -- ".
    static std::string GetActionInfo(const NamedAction& callback);

private:
    static void ToggleOne(engine::GameObject* object, bool flag) { ToggleOjectActive(object, flag); }
    static void ToggleOne(engine::Component* component, bool flag) { ToggleOjectActive(component, flag); }
};
