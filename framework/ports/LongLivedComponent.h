#pragma once
// The single long-lived components behind the service ports (the service hub, the promotion
// client, the more-games list, the rate-me handler) share one shape: found among the loaded
// scenes' objects or made from their resource template (a new object when the catalogue has
// none), named after the type, kept across scene changes, and a later duplicate destroys its own
// object. The higher subsystems install their implementation as a registered subclass type.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Single.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace ports {

// A component still in play: not destroyed, and not waiting for its end-of-frame destroy.
inline bool IsLive(const engine::Component* c) {
    return c && !c->IsDestroyRequested() && c->gameObject() && !c->gameObject()->IsDestroyRequested();
}

// Stores `type` in `slot` when it is a creatable subclass of `base`; nullptr restores `base`.
// Anything else is refused with an error line and leaves the slot as it was.
bool AcceptImplementationType(const engine::TypeInfo* type, const engine::TypeInfo& base,
                              const engine::TypeInfo*& slot);

// The cached instance when still live, else the first live T among the loaded scenes' objects
// (which becomes the cached one); nullptr when there is none.
template <class T>
T* FindLiveInstance(engine::Single<T>& instance) {
    return instance.FindLive();
}

// Instantiates the resource template `templatePath` when the catalogue has it (a missing
// template is no error), else makes a new object. The object gets a component of `type` unless
// the template already carries a T; it is named `objectName` and kept across scene changes.
template <class T>
T* MakeLongLived(const std::string& templatePath, const std::string& objectName, const engine::TypeInfo& type) {
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists(templatePath, {".json"}))
        if (auto t = engine::Resources::Load<engine::Template>(templatePath)) go = engine::Instantiate(t);
    if (!go) go = engine::GameObject::Create(objectName);
    T* c = go->GetComponentInChildren<T>(true);
    if (!c) c = dynamic_cast<T*>(go->AddComponent(type));
    go->set_name(objectName);
    engine::DontDestroyOnLoad(go);
    return c;
}

// For Awake: `self` becomes the instance and survives scene changes, unless another live
// instance exists, in which case `self` destroys its own object and the call returns false.
template <class T>
bool ClaimSingleInstance(engine::Single<T>& instance, T* self) {
    if (!instance.ClaimLiveOrDestroy(self)) return false;
    engine::DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace ports
