#pragma once
// The scene's message bus. Observers register for a message name; posting calls the method of
// that name on every component of each live observer's object that has one.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "framework/shell/Notification.h"

class NotificationCenter : public engine::MonoBehaviour {
    PR_TYPE(NotificationCenter, engine::MonoBehaviour)
public:
    // The scene's bus, made on first use as "Default Notification Center" (gone with the scene).
    static NotificationCenter* DefaultCenter();

    void AddObserver(engine::Component* observer, const std::string& name);
    void AddObserver(engine::Component* observer, const std::string& name, engine::Object* sender);
    void RemoveObserver(engine::Component* observer, const std::string& name);
    void PostNotification(engine::Component* sender, const std::string& name);
    void PostNotification(engine::Component* sender, const std::string& name, std::shared_ptr<Notification::Table> data);
    void PostNotification(const std::shared_ptr<Notification>& notification);

    // Observers of a name, in registration order (tests and debug panels).
    const std::vector<engine::Handle<engine::Component>>* ObserversOf(const std::string& name) const;
    bool HasName(const std::string& name) const { return notifications.count(name) > 0; }

    std::unordered_map<std::string, std::vector<engine::Handle<engine::Component>>> notifications;

    void OnDestroy() override;

private:
    static engine::Handle<NotificationCenter> defaultCenter_;
};
