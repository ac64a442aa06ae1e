#pragma once
// A multicast event without arguments: any number of listeners, each a code callback bound to an
// owner object. A listener whose owner has been destroyed is dropped without running; one added
// while the event runs waits for the next invocation. Copies share nothing (a cloned component
// starts with no listeners of its own).
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class EventAction {
public:
    EventAction() = default;
    EventAction(const EventAction&) {}
    EventAction& operator=(const EventAction&) { return *this; }

    void AddListener(Object* owner, std::function<void()> call) {
        listeners_.push_back({Handle<Object>(owner), std::move(call)});
    }
    void RemoveListeners(Object* owner) {
        std::erase_if(listeners_, [owner](const Listener& l) { return l.owner.get() == owner; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        std::vector<Listener> now = listeners_;
        for (Listener& l : now)
            if (l.owner && l.call) l.call();
    }

private:
    struct Listener {
        Handle<Object> owner;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
