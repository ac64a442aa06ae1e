#pragma once
// A colour-cycling light: red, green, blue, 0.5 s each, then back the other way, forever.
#include "engine/core/MonoBehaviour.h"

class LightChange : public engine::MonoBehaviour {
    PR_TYPE(LightChange, engine::MonoBehaviour)
public:
    void Start() override;
};
