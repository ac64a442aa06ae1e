#pragma once
// One fire of the fire level: a looping fire sound from the start. Each water volume of the
// cannon that enters it lowers `hp` by 1 (nothing else does); the entry that takes it below 0
// puts it out (latched `hasOver`, flames and its sounds stopped) and reports it once to the
// fire level that counted it (the nearest FHLevelDeal above it). With `hp` 5 the sixth puts it out.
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
    // A touch by a collider; `isWater` when it is a water volume.
    void OnTouched(bool isWater);
};
