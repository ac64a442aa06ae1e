#pragma once
// A world-space canvas that turns to look at the main camera every frame.
#include "engine/core/MonoBehaviour.h"

class SceneFaceCanvas : public engine::MonoBehaviour {
    PR_TYPE(SceneFaceCanvas, engine::MonoBehaviour)
public:
    void Update() override;
};
