#pragma once
// A wheel model that takes its physics wheel's world pose every frame.
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/WheelCollider.h"

class WheelFollow : public engine::MonoBehaviour {
    PR_TYPE(WheelFollow, engine::MonoBehaviour)
public:
    engine::Handle<engine::WheelCollider> wheel;

    void Update() override;
};
