#pragma once
// A billboard arrow over a landing pad: its right-hand axis points horizontally at the main
// camera, then it turns by `angleoffset`.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class LandArrow : public engine::MonoBehaviour {
    PR_TYPE(LandArrow, engine::MonoBehaviour)
public:
    void Update() override;

private:
    engine::Vector3 angleoffset_{0, 0, 0};  // degrees; saved as "angleoffset"
};
