#pragma once
// One fire of the fire level: a looping fire sound from the start, put out (latched `hasOver`,
// flames and its sounds stopped) by the first collider to touch it once its `hp` is below 0.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/ParticleSystem.h"

class FirePoint : public engine::MonoBehaviour {
    PR_TYPE(FirePoint, engine::MonoBehaviour)
public:
    int hp = 5;
    engine::Handle<engine::ParticleSystem> par;  // the flames
    bool hasOver = false;                        // put out

    static constexpr const char* kFireSound = "Fire_Loop";

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // A touch by anything (what the physics callback passes on).
    void OnTouched();
};
