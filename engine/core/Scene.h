#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects in order. The special scene "DontDestroyOnLoad" holds the
// objects that survive scene changes.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // Used by the scene manager.
    void MarkUnloaded() { loaded_ = false; }
    void AssignHandle(int h) { handle_ = h; }

private:
    friend class SceneManager;
    friend class World;
    friend class GameObject;
    friend class Transform;
    void AddRoot(GameObject* go, int index = -1);
    void RemoveRoot(GameObject* go);
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    int handle_ = 0;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
