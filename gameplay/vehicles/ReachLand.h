#pragma once
// Dust under a low-flying helicopter. The probe length hunts the distance to the ground by 0.1
// per frame (up to about 8 units), so the dust shows about one unit above the ground below the
// helicopter; landing stops it once.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class Helicopter;

class ReachLand : public engine::MonoBehaviour {
    PR_TYPE(ReachLand, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> ray;  // origin; its forward points down
    float rayDistance = 0.5f;
    int groundLayer = ~0;
    engine::Handle<engine::ParticleSystem> particleSystem;  // dust root
    std::vector<engine::Handle<engine::ParticleSystem>> allParticleSystem;
    engine::Vector3 particalpPosition;
    bool doStop = true;

    static constexpr float kHuntStep = 0.1f;
    static constexpr float kLongest = 8;

    void Awake() override;
    void Update() override;

private:
    void DustCheck();
    void PlayAll();
    void StopAll();
};
