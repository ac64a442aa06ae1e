#include "engine/render/SceneSky.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {

PR_REGISTER(SceneSky) { type.Field("material", &SceneSky::material); }

void SceneSky::OnEnable() {
    if (material) RenderSettings::skybox = material;
}

// Another scene's sky that took over since stays.
void SceneSky::OnDisable() {
    if (RenderSettings::skybox == material) RenderSettings::skybox = nullptr;
}

}  // namespace engine
