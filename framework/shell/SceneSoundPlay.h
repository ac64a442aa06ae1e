#pragma once
// Plays a sound group for as long as it is enabled (the scene's ambient loop).
#include <string>

#include "engine/core/MonoBehaviour.h"

class SceneSoundPlay : public engine::MonoBehaviour {
    PR_TYPE(SceneSoundPlay, engine::MonoBehaviour)
public:
    std::string soundName = "Water_OceanLoop";

    void Start() override;
    void OnDisable() override;
};
