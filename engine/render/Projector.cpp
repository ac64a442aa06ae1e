/*
 * Keeps one process-wide list of enabled projectors, fed by the enable and disable callbacks, and
 * works out the colour a projector shines with.
 */
#include "engine/render/Projector.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"

namespace engine {
namespace {
EnabledList<Projector>& Projectors() {
    static EnabledList<Projector> list;
    return list;
}
}  // namespace

PR_REGISTER(Projector) {
    type.Field("material", &Projector::material);
    type.Field("nearClipPlane", &Projector::nearClipPlane);
    type.Field("farClipPlane", &Projector::farClipPlane);
    type.Field("fieldOfView", &Projector::fieldOfView);
    type.Field("orthographic", &Projector::orthographic);
    type.Field("orthographicSize", &Projector::orthographicSize);
    type.Field("intensity", &Projector::intensity);
}

// A missing material, or one without "_Color", counts as white, so intensity alone then sets the
// brightness.
Color Projector::LightColor() const {
    Color c = material && material->properties().HasColor("_Color") ? material->GetColor("_Color") : Color::white();
    return c * intensity;
}

std::vector<Projector*> Projector::allProjectors() { return Projectors().Live(); }
void Projector::OnEnable() { Projectors().Add(this); }
void Projector::OnDisable() { Projectors().Remove(this); }

}  // namespace engine
