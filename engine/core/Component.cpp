/*
 * Builds the type records at the root of the component hierarchy and forwards a component's name,
 * tag, transform, lookup and message calls to its GameObject. Those calls dereference gameObject_
 * without a check, so the component must already be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const TypeInfo& Object::StaticType() {
    // Built on the first call and kept for good, so later calls return the same record.
    static TypeInfo* info = [] {
        auto* t = new TypeInfo("Object", nullptr);
        TypeInfo::Register(t);
        return t;
    }();
    return *info;
}
const TypeInfo& Object::GetType() const { return StaticType(); }

const TypeInfo& Component::StaticType() {
    static TypeInfo* info = [] {
        // Asking for the base record here makes Object register before Component.
        auto* t = new TypeInfo("Component", &Object::StaticType());
        t->SetIsComponent(true);
        TypeInfo::Register(t);
        return t;
    }();
    return *info;
}

PR_REGISTER(Behaviour) {}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::set_name(const std::string& n) { gameObject_->set_name(n); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::set_enabled(bool value) {
    // Setting the same value again must not trigger another refresh; the new flag is stored before
    // the world looks at it.
    if (enabled_ == value) return;
    enabled_ = value;
    World::StructureChanged();
    World::Get().RefreshComponentState(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

Component* Component::GetComponent(const std::string& typeName) const { return gameObject_->GetComponent(typeName); }

void Component::SendMessage(const std::string& method, const Variant& arg, SendMessageOptions options) const {
    gameObject_->SendMessage(method, arg, options);
}

}  // namespace engine
