#pragma once
// Puts a scene's sky material into RenderSettings::skybox while it is enabled (scene files have
// no settings block of their own). Template field: "material" (a catalogue path).
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Material;

class SceneSky : public Behaviour {
    PR_TYPE(SceneSky, Behaviour)
public:
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
