#pragma once
// Turns a person to face along the main camera's view in the ground plane (its forward axis
// points away from the camera), less `angle` in Euler degrees.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class LookAtCamera : public engine::MonoBehaviour {
    PR_TYPE(LookAtCamera, engine::MonoBehaviour)
public:
    engine::Vector3 angle{0, 0, 0};
    void Update() override;
};
