/*
 * Vets a component type before it is stored for later creation, so that one which cannot be
 * instantiated is caught at registration and not when the component is first needed.
 */
#include "framework/ports/LongLivedComponent.h"

#include "engine/core/Log.h"

namespace ports {

bool AcceptImplementationType(const engine::TypeInfo* type, const engine::TypeInfo& base,
                              const engine::TypeInfo*& slot) {
    if (!type) {
        slot = &base;
        return true;
    }
    if (!type->IsA(base) || !type->CanCreate()) {
        engine::Log::Error("Cannot use " + type->fullName() + " as the " + base.name() +
                           ": it is not a component type derived from it that can be created");
        return false;
    }
    slot = type;
    return true;
}

}  // namespace ports
