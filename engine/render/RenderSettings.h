#pragma once
// Scene-wide lighting and fog. Fog is linear between fogStartDistance and fogEndDistance from
// the camera.
#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    // What cameras with the Skybox clear flag show behind everything.
    static inline Color skyColor{0.52f, 0.68f, 0.88f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    // Back to the defaults above (tests, scene changes that want a clean slate).
    static void Reset();
};

}  // namespace engine
