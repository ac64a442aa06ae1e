#pragma once
// A firework that goes off as the player's car comes in.
#include "engine/core/MonoBehaviour.h"
#include "engine/render/ParticleSystem.h"

class FireWork : public engine::MonoBehaviour {
    PR_TYPE(FireWork, engine::MonoBehaviour)
public:
    engine::Handle<engine::ParticleSystem> effect;

    void OnTriggerEnter(engine::Collider* other) override;
};
