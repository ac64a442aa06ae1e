#pragma once
// The holder behind every "one instance counts" component. It reads like a Handle (`->`, `get()`,
// a bool test, `= this`, `= nullptr`) and adds the three ways an instance comes to be:
//
//   static inline engine::Single<FadeEffect> single;
//   single = this;                        // set by the component itself
//   single.Release(this);                 // in OnDestroy: forgets it only when it is this one
//   single.Find();                        // the live one, else the first active one in the scenes
//   single.FindOrCreate("DriveCarChange"); // ... else a new object carrying one
//   single.ClaimOrDestroy(this);          // in Awake: a later duplicate destroys its object
//
// Long-lived holders (services, survivors) use the live forms: `live()`, `FindLive()` and
// `ClaimLiveOrDestroy(this)` count an instance whose destroy is pending as gone.
//
// A destroyed instance reads as none, so the next access finds or makes another. Higher-layer
// services reached through a port keep the port's own registration (framework/ports).
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

// Whether a made instance's object outlives the scene it was made in.
enum class SingleLife { Scene, AcrossScenes };

template <class T>
class Single {
public:
    T* get() const { return handle_.get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // compares as the pointer: `single == this`
    const Handle<T>& handle() const { return handle_; }

    Single& operator=(T* object) {
        handle_ = object;
        return *this;
    }
    Single& operator=(std::nullptr_t) {
        handle_ = nullptr;
        return *this;
    }

    // The live instance; otherwise the first active one in the loaded scenes, kept from then on.
    T* Find() {
        if (T* live = get()) return live;
        handle_ = FindObjectOfType<T>();
        return get();
    }

    // The live instance, else a new object `name` carrying a T, which becomes the instance.
    T* OrCreate(const std::string& name, SingleLife life = SingleLife::Scene) {
        if (T* live = get()) return live;
        GameObject* go = GameObject::Create(name);
        if (life == SingleLife::AcrossScenes) DontDestroyOnLoad(go);
        handle_ = go->AddComponent<T>();
        return get();
    }

    // Find(), else OrCreate(name, life).
    T* FindOrCreate(const std::string& name, SingleLife life = SingleLife::Scene) {
        if (T* found = Find()) return found;
        return OrCreate(name, life);
    }

    // For Awake: `self` becomes the instance when there is none.
    void ClaimIfFree(T* self) {
        if (!get()) handle_ = self;
    }

    // For Awake: `self` becomes the instance when there is none (true); when another one holds
    // it, `self` destroys its whole object (false).
    bool ClaimOrDestroy(T* self) {
        T* live = get();
        if (!live || live == self) {
            handle_ = self;
            return true;
        }
        Destroy(self->gameObject());
        return false;
    }

    // The instance unless it, or its object, waits for its end-of-frame destroy: long-lived
    // holders count such an instance as gone, so a replacement made in the same frame takes over.
    T* live() const {
        T* t = get();
        return IsLive(t) ? t : nullptr;
    }

    // live(), else the first live T among the loaded scenes' objects (active ones unless
    // `includeInactive`), which becomes the instance.
    T* FindLive(bool includeInactive = false) {
        if (T* t = live()) return t;
        for (T* t : FindObjectsOfType<T>(includeInactive))
            if (IsLive(t)) {
                handle_ = t;
                return t;
            }
        return nullptr;
    }

    // For Awake, counting a pending destroy as gone: `self` becomes the instance unless another
    // live one holds it, in which case `self` destroys its whole object (false).
    bool ClaimLiveOrDestroy(T* self) {
        T* current = live();
        if (current && current != self) {
            Destroy(self->gameObject());
            return false;
        }
        handle_ = self;
        return true;
    }

    // For OnDestroy: forgets the instance only when it is `self`.
    void Release(const T* self) {
        if (get() == self) handle_ = nullptr;
    }

private:
    static bool IsLive(const T* t) {
        return t && !t->IsDestroyRequested() && t->gameObject() && !t->gameObject()->IsDestroyRequested();
    }

    Handle<T> handle_;
};

}  // namespace engine
