/*
 * Keeps the scene's ordered root list: adding a listed object changes nothing, not even its
 * position, and an out-of-range index appends.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(GameObject* go, int index) {
    if (std::find(roots_.begin(), roots_.end(), go) != roots_.end()) return;
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(go);
    else roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

}  // namespace engine
