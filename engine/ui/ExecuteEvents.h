#pragma once
// Sends an event to the components of an object that implement its handler interface.
//   Execute          every active and enabled handler on that object
//   ExecuteHierarchy the first object, from `root` upwards, that has a handler
//   GetEventHandler  that object, without sending
// Handlers may destroy objects while the event runs: each handler is looked up alive before it
// is called.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    template <class H, class... P, class... A>
    static bool Execute(GameObject* target, void (H::*fn)(P...), A&&... args) {
        if (!target) return false;
        std::vector<Handle<Component>> found;
        for (auto& c : target->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) found.emplace_back(c.get());
        for (auto& h : found) {
            Component* c = h.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            ++invocations_;
            (dynamic_cast<H*>(c)->*fn)(args...);
        }
        return !found.empty();
    }

    template <class H, class... P, class... A>
    static GameObject* ExecuteHierarchy(GameObject* root, void (H::*fn)(P...), A&&... args) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            Handle<GameObject> alive(go);
            if (Execute<H>(go, fn, args...)) return alive.get();
        }
        return nullptr;
    }

    template <class H>
    static bool CanHandleEvent(GameObject* go) {
        if (!go) return false;
        for (auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Handlers called so far (the UI pass notices that something may have changed).
    static uint64_t invocations() { return invocations_; }

private:
    static inline uint64_t invocations_ = 0;
};

}  // namespace engine
