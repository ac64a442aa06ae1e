/*
 * Keeps the list of enabled flares, which OnEnable and OnDisable maintain and allFlares reads, and
 * derives what a flare shows from its raw fields.
 */
#include "engine/render/LensFlare.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
EnabledList<LensFlare>& Flares() {
    static EnabledList<LensFlare> list;
    return list;
}
}  // namespace

float LensFlare::shownBrightness() const { return std::clamp(brightness, 0.0f, 1.0f); }
// Scales the colour's own alpha instead of replacing it: alpha 0.5 at brightness 0.5 gives 0.25,
// and a brightness of 3 counts as 1.
Color LensFlare::shownColor() const { return Color(color.r, color.g, color.b, color.a * shownBrightness()); }
Vector3 LensFlare::position() const { return transform()->position(); }
std::vector<LensFlare*> LensFlare::allFlares() { return Flares().Live(); }
void LensFlare::OnEnable() { Flares().Add(this); }
void LensFlare::OnDisable() { Flares().Remove(this); }

PR_REGISTER(LensFlare) {
    type.Field("brightness", &LensFlare::brightness);
    type.Field("color", &LensFlare::color);
    type.Field("size", &LensFlare::size);
}

}  // namespace engine
