#pragma once
// A turning marker: each frame it turns about the world vertical by `degreesPerSecond` times the
// frame time, pitch and roll held at 0; `totalRotation` sums the turn.
#include "engine/core/MonoBehaviour.h"

class RotateMeat : public engine::MonoBehaviour {
    PR_TYPE(RotateMeat, engine::MonoBehaviour)
public:
    float degreesPerSecond = 60;
    float rotationDegreesPerSecond = 45;  // not read
    float rotationDegreesAmount = 90;     // not read
    float totalRotation = 0;

    void Update() override;
};
