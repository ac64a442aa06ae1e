/*
 * Registers the light's template fields and keeps the list of enabled lights, which OnEnable and
 * OnDisable maintain and allLights reads.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
// Built on the first call, so it does not depend on the order in which files initialise their
// statics.
EnabledList<Light>& Lights() {
    static EnabledList<Light> list;
    return list;
}
}  // namespace

PR_REGISTER(Light) {
    type.Field("type", &Light::type);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
    type.Field("spotAngle", &Light::spotAngle);
}

std::vector<Light*> Light::allLights() { return Lights().Live(); }
void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }

}  // namespace engine
