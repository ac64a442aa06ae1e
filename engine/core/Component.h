#pragma once
// Components are the game's code: they live on a GameObject and get the lifecycle callbacks.
//   Awake      inside AddComponent / instantiation (deferred while the object is inactive)
//   OnEnable   right after Awake, and whenever the component becomes active and enabled
//   Start      before the component's first frame (FixedUpdate or Update)
//   FixedUpdate, Update, LateUpdate  per step / frame while active and enabled
//   OnDisable  when it stops being active and enabled (also before OnDestroy)
//   OnDestroy  when destroyed, if Awake ran
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit  from the device layer
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Variant.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }
    using Base = Object;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void set_name(const std::string& n) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Enabled flag; the world calls the frame callbacks only while enabled and the object is
    // active in the hierarchy.
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(const std::string& typeName) const;

    void SendMessage(const std::string& method, const Variant& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Lifecycle callbacks; see the top of this file.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks (other: the other collider).
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // The object became the child of another / its transform's parent changed.
    virtual void OnTransformParentChanged() {}
    // Application events (engine/platform/ApplicationEvents): the application was paused or
    // resumed, the window gained or lost the focus, the application is quitting. Every awake
    // component of an object active in the hierarchy gets them.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    bool awakeCalled() const { return awakeCalled_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool started_ = false;
    bool enabledCallbackState_ = false;  // OnEnable ran and OnDisable has not
    bool queuedForStart_ = false;
    int updateSlot_ = -1, lateUpdateSlot_ = -1, fixedUpdateSlot_ = -1;
};

// Game behaviours derive from this (it adds invokes and routines; see MonoBehaviour.h).
class Behaviour : public Component {
    PR_TYPE(Behaviour, Component)
};

// Builds the type record of a registered class.
template <class T>
TypeInfo* BuildTypeInfo(const char* qualifiedName, void (*body)(TypeBuilder<T>&)) {
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_same_v<T, Object>) {
        // GetComponent<T> walks these base links: the named base must be a real base class.
        static_assert(std::is_base_of_v<typename T::Base, T>, "PR_TYPE names a class that is not a base");
        base = &T::Base::StaticType();
    }
    auto* info = new TypeInfo(qualifiedName, base);
    if constexpr (std::is_base_of_v<Component, T>) {
        info->SetIsComponent(true);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->SetFactory([]() -> Component* { return new T(); });
        constexpr bool update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        constexpr bool late = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        constexpr bool fixed = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        info->SetCallbackMask(detail::ComputeCallbackMask(update, late, fixed));
    }
    TypeBuilder<T> builder(*info);
    body(builder);
    TypeInfo::Register(info);
    return info;
}

}  // namespace engine
