/*
 * Maps each message name to a list of observer handles and delivers a post by calling the method
 * of that name on each live observer's object. The two posting forms that take a sender wrap their
 * arguments in a Notification and end in the third. That one walks a copy of the list, because
 * handlers may register or remove observers meanwhile, and afterwards drops the handles it found
 * dead.
 */
#include "framework/shell/NotificationCenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(NotificationCenter) {}

Handle<NotificationCenter> NotificationCenter::defaultCenter_;

NotificationCenter* NotificationCenter::DefaultCenter() {
    // Once the stored centre is destroyed its handle no longer resolves, and the next call builds
    // a new one without the old registrations.
    if (NotificationCenter* c = defaultCenter_.get()) return c;
    GameObject* go = GameObject::Create("Default Notification Center");
    defaultCenter_ = go->AddComponent<NotificationCenter>();
    return defaultCenter_.get();
}

void NotificationCenter::OnDestroy() {
    // Another centre being destroyed must not clear the handle to the default one.
    if (defaultCenter_.get() == this) defaultCenter_ = nullptr;
}

void NotificationCenter::AddObserver(Component* observer, const std::string& name) {
    if (name.empty()) {
        Log::Info("Null name specified for notification in AddObserver.");
        return;
    }
    auto& list = notifications[name];
    // Compared by id, so registering the same component twice under one name keeps a single entry.
    for (auto& h : list)
        if (h.id() == observer->id()) return;
    list.emplace_back(observer);
}

// The third argument is ignored: the observer hears posts of this name from any sender.
void NotificationCenter::AddObserver(Component* observer, const std::string& name, Object*) { AddObserver(observer, name); }

void NotificationCenter::RemoveObserver(Component* observer, const std::string& name) {
    auto it = notifications.find(name);
    if (it == notifications.end()) return;
    std::erase_if(it->second, [observer](const Handle<Component>& h) { return h.id() == observer->id(); });
    // Removing the last observer also removes the name, so HasName turns false and a later post
    // logs that no list was found.
    if (it->second.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(Component* sender, const std::string& name) {
    PostNotification(std::make_shared<Notification>(sender, name));
}

void NotificationCenter::PostNotification(Component* sender, const std::string& name,
                                          std::shared_ptr<Notification::Table> data) {
    PostNotification(std::make_shared<Notification>(sender, name, std::move(data)));
}

void NotificationCenter::PostNotification(const std::shared_ptr<Notification>& notification) {
    const std::string& name = notification->name;
    if (name.empty()) {
        Log::Info("Null name sent to PostNotification.");
        return;
    }
    auto it = notifications.find(name);
    if (it == notifications.end()) {
        Log::Info("Notify list not found in PostNotification: " + name);
        return;
    }
    // Walk the list as it stood; observers added by a handler get the next post.
    std::vector<Handle<Component>> snapshot = it->second;
    // Dead handles are only noted during the walk and removed from the real list once all handlers
    // have run.
    std::vector<ObjectId> dead;
    Variant arg(std::static_pointer_cast<Payload>(notification));
    // Entries are per component but delivery is per object: two registered components on one
    // object make it receive the message twice.
    for (auto& h : snapshot) {
        Component* observer = h.get();
        if (!observer) {
            dead.push_back(h.id());
            continue;
        }
        // Delivered like SendMessage without a required receiver: every component of the
        // observer's object that has the method; an inactive object gets nothing.
        observer->gameObject()->SendMessage(name, arg, SendMessageOptions::DontRequireReceiver);
    }
    if (dead.empty()) return;
    // Looked up again because a handler may have erased this name or added others, and either can
    // invalidate the earlier iterator.
    it = notifications.find(name);
    if (it == notifications.end()) return;
    // The name stays even with an empty list, so a later post to it logs nothing.
    std::erase_if(it->second, [&dead](const Handle<Component>& h) {
        return std::find(dead.begin(), dead.end(), h.id()) != dead.end();
    });
}

// Returns a pointer to the live list, not a copy; it must not be kept, since removing the name's
// last observer destroys the list.
const std::vector<Handle<Component>>* NotificationCenter::ObserversOf(const std::string& name) const {
    auto it = notifications.find(name);
    return it == notifications.end() ? nullptr : &it->second;
}
