#pragma once
// A scene object: name, tag, layer (0-31), active flag, a Transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Scene;
class Transform;

namespace detail {
// A component class with a type record of its own (declared with PR_TYPE). A class without one
// reports its nearest registered base's record, so only these can be answered from the registry.
template <class T>
concept OwnTypeRecord = std::is_base_of_v<Component, T> && requires { typename T::TypeSelf; } &&
                        std::is_same_v<typename T::TypeSelf, T>;

// `c` as a T (base classes count), or null. Registered classes are answered by walking the
// component's type record up its bases, which is far cheaper than a cross-cast; interfaces and
// classes without a record of their own fall back to dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) return c;
    else if constexpr (OwnTypeRecord<T>) {
        static const TypeInfo& type = T::StaticType();
        return c->GetType().IsA(type) ? static_cast<T*>(c) : nullptr;
    } else return dynamic_cast<T*>(c);
}
}  // namespace detail

class GameObject final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }

    // A new root object in the active scene (the object is active).
    static GameObject* Create(const std::string& name = "New Game Object");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    const std::string& tag() const { return tag_; }
    void set_tag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Adds a component; its Awake and OnEnable run now when the object is active.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth first, this object first; inactive subtrees skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    // Calls `method` on every component of this object that has it. With RequireReceiver, an
    // object with no receiver logs an error. Inactive objects get no messages.
    void SendMessage(const std::string& method, const Variant& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(const std::string& method, const Variant& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(const std::string& method, const Variant& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // Calls the method on each component that has it; returns how many had it.
    int CallOnComponents(const std::string& method, const Variant& arg);

    // Finds an active object by name, or by path "Parent/Child" ("/Root/Child" from a root).
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    void UpdateActiveInHierarchy(bool parentActive);
    void RemoveComponent(Component* c);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children use their root's
    size_t worldIndex_ = 0;   // slot in the world's object list
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (auto* t = transform_->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        for (auto* t : transform_->GetChild(i)->gameObject()->template GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return gameObject_->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine

namespace engine {

// Components of type T on live objects of every loaded scene, in creation order. Inactive
// objects and disabled components are left out unless includeInactive.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> AllLiveGameObjects();

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* g : AllLiveGameObjects()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (auto* t = detail::ComponentAs<T>(c.get()))
                if (includeInactive || c->enabled()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
