#pragma once
// The snow emitter: each frame `distanc` in front of the main camera along its level heading,
// raised `height` along its own up axis, facing that heading.
#include "engine/core/MonoBehaviour.h"

class SnowCtrl : public engine::MonoBehaviour {
    PR_TYPE(SnowCtrl, engine::MonoBehaviour)
public:
    float distanc = 0.5f;
    float height = 0.5f;

    void Update() override;
};
