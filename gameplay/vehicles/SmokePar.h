#pragma once
// Exhaust smoke that only shows at a crawl: above 5 units per second its emission stops, below it
// returns to the rate the system started with.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class SmokePar : public engine::MonoBehaviour {
    PR_TYPE(SmokePar, engine::MonoBehaviour)
public:
    static constexpr float kMaxSpeed = 5;

    engine::Handle<engine::ParticleSystem> smoke;

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 lastPosition_;
    float rate_ = 0;
};
