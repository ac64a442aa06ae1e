#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
    ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    skyColor = Color(0.52f, 0.68f, 0.88f, 1.0f);
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
}

}  // namespace engine
