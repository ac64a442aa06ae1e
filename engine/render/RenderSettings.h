#pragma once
// Scene-wide lighting, fog and sky. Fog is linear between fogStartDistance and fogEndDistance
// from the camera.
#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

class RenderSettings {
public:
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    // What cameras with the Skybox clear flag show behind everything when there is no skybox.
    static inline Color skyColor{0.52f, 0.68f, 0.88f, 1.0f};
    // The sky material: "_Tint" (0.5 grey keeps skyColor as it is) and "_Exposure" (1 unless
    // set) colour the sky that Skybox cameras draw behind everything. Set by a scene's SceneSky.
    static inline std::shared_ptr<Material> skybox;
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    // The sky's colour at the horizon and straight up: skyColor without a skybox, else skyColor
    // times twice "_Tint" times "_Exposure", each channel held to 0..1; the zenith is darker.
    static Color SkyHorizonColor();
    static Color SkyZenithColor();

    // Back to the defaults above (tests, scene changes that want a clean slate).
    static void Reset();
};

}  // namespace engine
