#pragma once
// Marks a car's rear camera rig; it finds the follow rig on its own object at creation.
#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/SmoothFollow.h"

class CarBackCameraDeal : public engine::MonoBehaviour {
    PR_TYPE(CarBackCameraDeal, engine::MonoBehaviour)
public:
    engine::Handle<SmoothFollow> cameraRig;

    void Awake() override;
};
