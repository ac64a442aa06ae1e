/*
 * Keeps one scene object's active state and component list, delivers named messages to components,
 * and finds objects by name, path or tag. activeSelf_ is the object's own switch, while
 * activeInHierarchy_ caches that switch combined with the parents' state. Messages and searches
 * read the cached flag, so it is updated before callbacks run. Object creation and component
 * activation go through World, which is also told when activity changes or a component is removed.
 * Activation, CallOnComponents and BroadcastMessage hold their targets as Handles, because a
 * callback may destroy an object still waiting its turn.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

const TypeInfo& GameObject::StaticType() {
    // The lambda runs once, on the first call, so the type is registered a single time and later
    // calls return the same record.
    static TypeInfo* info = [] {
        auto* t = new TypeInfo("GameObject", &Object::StaticType());
        TypeInfo::Register(t);
        return t;
    }();
    return *info;
}

GameObject* GameObject::Create(const std::string& name) { return World::Get().CreateGameObject(name, nullptr); }

GameObject::~GameObject() = default;

// Climbs to the topmost parent and returns its scene_, since that pointer is kept on roots. The
// transform_ test covers an object that has no Transform yet.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->transform_ && g->transform_->parent()) g = g->transform_->parent()->gameObject();
    return g->scene_;
}

void GameObject::set_layer(int l) {
    // Only the low five bits count, which keeps the layer in 0-31: 33 becomes 1 and -1 becomes 31.
    // Setting the layer it already has reports no change.
    if ((l & 31) == layer_) return;
    layer_ = l & 31;
    transform_->ReportChange();  // the physics files its colliders under their layer
}

// Changes only this object's own switch. Under an inactive parent the cached flag stays false, so
// no callbacks run until the parent is activated. A root counts as having an active parent.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Mark the whole subtree first, so callbacks see a consistent hierarchy.
    std::vector<Handle<GameObject>> changed;
    std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
    while (!stack.empty()) {
        auto [g, pa] = stack.back();
        stack.pop_back();
        bool state = pa && g->activeSelf_;
        // An unchanged object ends the walk here: its children depend on its state and their own
        // switches, so nothing below it can have changed either.
        if (state == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = state;
        changed.emplace_back(g);
        auto& kids = g->transform_->children();
        // Pushed in reverse so the first child is popped first, giving callbacks
        // parent-before-child order with siblings in their listed order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject(), state});
    }
    World::StructureChanged();
    World& w = World::Get();
    // Each object in the list flipped to the same value as the starting one, so `now` serves them
    // all. Going inactive turns off everything below, and going active can only turn descendants
    // on.
    for (auto& h : changed) {
        GameObject* g = h.get();
        if (!g) continue;
        // Indexed, with the size read again each pass, because a callback that adds a component
        // here could reallocate the vector and invalidate an iterator.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (now) w.ActivateComponent(c);
            else {
                w.DeactivateComponent(c);
                // Routines stop when their object is deactivated.
                Scheduler::Get().StopAll(c);
            }
        }
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) { return World::Get().AddComponent(this, type); }

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* t = TypeInfo::Find(typeName);
    if (!t) {
        Log::Error("AddComponent: unknown component type '" + typeName + "'", this);
        return nullptr;
    }
    return AddComponent(*t);
}

// Returns the first match in list order; a component of a type derived from `type` matches too.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

// Unlike AddComponent by name, an unknown type name is not logged and just gives nullptr.
Component* GameObject::GetComponent(const std::string& typeName) const {
    const TypeInfo* t = TypeInfo::Find(typeName);
    return t ? GetComponent(*t) : nullptr;
}

void GameObject::RemoveComponent(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            // Erasing destroys the component, since the unique_ptr in this list owns it. It also
            // invalidates the iterator, so the loop must end here.
            components_.erase(it);
            World::StructureChanged();
            return;
        }
}

int GameObject::CallOnComponents(const std::string& method, const Variant& arg) {
    int found = 0;
    // Components added by a handler wait for the next message; removed ones are skipped.
    std::vector<Handle<Component>> targets;
    targets.reserve(components_.size());
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c) continue;
        if (const MethodInfo* m = c->GetType().FindMethod(method)) {
            // Counts components that have the method, whatever the call does. The component's
            // enabled flag is not consulted.
            ++found;
            m->invoke(c, arg);
        }
    }
    return found;
}

void GameObject::SendMessage(const std::string& method, const Variant& arg, SendMessageOptions options) {
    // Returns before the receiver check, so an inactive object logs no error even with
    // RequireReceiver.
    if (!activeInHierarchy_) return;
    int found = CallOnComponents(method, arg);
    if (found == 0 && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + method + " has no receiver!", this);
}

// Inactive objects on the way up are skipped but do not stop the climb. One receiver anywhere
// along the chain is enough to satisfy RequireReceiver.
void GameObject::SendMessageUpwards(const std::string& method, const Variant& arg, SendMessageOptions options) {
    int found = 0;
    for (Transform* t = transform_; t; t = t->parent())
        if (t->gameObject()->activeInHierarchy_) found += t->gameObject()->CallOnComponents(method, arg);
    if (found == 0 && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + method + " has no receiver!", this);
}

void GameObject::BroadcastMessage(const std::string& method, const Variant& arg, SendMessageOptions options) {
    int found = 0;
    // The whole subtree is collected before the first call, inactive objects included. The active
    // flag is tested only when an object's turn comes, so a handler can switch a later object on
    // or off and have that count for this message.
    std::vector<Handle<GameObject>> all;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.emplace_back(g);
        auto& kids = g->transform_->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (auto& h : all)
        if (GameObject* g = h.get(); g && g->activeInHierarchy_) found += g->CallOnComponents(method, arg);
    if (found == 0 && options == SendMessageOptions::RequireReceiver)
        Log::Error("BroadcastMessage " + method + " has no receiver!", this);
}

namespace {
GameObject* FindInTree(GameObject* g, const std::string& name) {
    // Nothing below an inactive object can be active, so the whole branch is skipped.
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name) return g;
    for (Transform* c : g->transform()->children())
        if (GameObject* f = FindInTree(c->gameObject(), name)) return f;
    return nullptr;
}
}  // namespace

// A name containing '/' is treated as a path, anything else as a plain name searched depth first.
// Both return only objects active in the hierarchy.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    auto scenes = SceneManager::AllScenes();
    if (nameOrPath.find('/') != std::string::npos) {
        bool fromRoot = nameOrPath[0] == '/';
        std::string path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
        // "/Root/Child" gives first "Root" and rest "Child", tried on roots only. "Parent/Child"
        // may start at any object named "Parent". "/Root" leaves rest empty, so the candidate
        // itself is the result.
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        for (Scene* s : scenes)
            for (GameObject* root : s->GetRootGameObjects()) {
                std::vector<GameObject*> candidates;
                if (fromRoot) candidates.push_back(root);
                else {
                    std::vector<GameObject*> st{root};
                    while (!st.empty()) {
                        GameObject* g = st.back();
                        st.pop_back();
                        candidates.push_back(g);
                        for (Transform* c : g->transform()->children()) st.push_back(c->gameObject());
                    }
                }
                for (GameObject* c : candidates) {
                    if (c->name() != first) continue;
                    Transform* t = rest.empty() ? c->transform() : c->transform()->Find(rest);
                    // An inactive match does not end the search; later candidates with the same
                    // name still get their chance.
                    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
                }
            }
        return nullptr;
    }
    for (Scene* s : scenes)
        for (GameObject* root : s->GetRootGameObjects())
            if (GameObject* f = FindInTree(root, nameOrPath)) return f;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// Scans the world's full object list and keeps its order. Objects already asked to be destroyed
// are left out, though they may still be listed.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : World::Get().AllGameObjects())
        if (g->activeInHierarchy() && g->tag_ == tag && !g->IsDestroyRequested()) out.push_back(g);
    return out;
}

}  // namespace engine

namespace engine {
// Supplies the list that the FindObjectsOfType template in the header filters by activity and
// component type.
std::vector<GameObject*> AllLiveGameObjects() { return World::Get().AllGameObjects(); }
}  // namespace engine
