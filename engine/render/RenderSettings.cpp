/*
 * Derives the two sky colours from the shared settings and puts those settings back to their
 * defaults.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

Color RenderSettings::SkyHorizonColor() {
    if (!skybox) return skyColor;
    const MaterialPropertyBlock& p = skybox->properties();
    const Color tint = p.HasColor("_Tint") ? p.GetColor("_Tint") : Color(0.5f, 0.5f, 0.5f, 0.5f);
    const float exposure = p.HasFloat("_Exposure") ? p.GetFloat("_Exposure") : 1.0f;
    // The factor 2 makes a tint of 0.5 neutral: red 0.52 stays 0.52 at exposure 1, while tint 0.8
    // with exposure 1.5 gives 1.248, held to 1.
    auto channel = [&](float sky, float t) { return std::clamp(sky * 2 * t * exposure, 0.0f, 1.0f); };
    return Color(channel(skyColor.r, tint.r), channel(skyColor.g, tint.g), channel(skyColor.b, tint.b), 1);
}

Color RenderSettings::SkyZenithColor() {
    const Color h = SkyHorizonColor();
    if (!skybox) return h;
    return Color(h.r * 0.7f, h.g * 0.75f, h.b * 0.85f, 1);
}

// These values repeat the initialisers in the class, so a changed default must be changed in both
// places.
void RenderSettings::Reset() {
    ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    skyColor = Color(0.52f, 0.68f, 0.88f, 1.0f);
    skybox = nullptr;
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
}

}  // namespace engine
