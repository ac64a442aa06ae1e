#pragma once
// A crushable car: it breaks after the player's wheels have stood on it for `keepTime` seconds
// of game time in all (counted only while at least one wheel is on it), swaps its whole model
// for the crushed one, bangs and reports the stunt event "汽车". A broken car stays broken.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/ParticleSystem.h"

class CarItem : public engine::MonoBehaviour {
    PR_TYPE(CarItem, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> normalState;
    engine::Handle<engine::GameObject> breakState;
    int hitCount = 0;
    float keepTime = 0.5f;
    engine::Handle<engine::ParticleSystem> par;
    bool hasbreak = false;

    void Start() override;
    void Update() override;
    void OnWheelHitEnter();
    void OnWheelHitExit();

    static constexpr const char* kEventName = "汽车";
    static constexpr const char* kBreakSound = "Explo_Small";
    static constexpr float kCrushedScaleZ = 3.6f;

private:
    void Break();
    static void ShowRenderers(engine::GameObject* go, bool shown);
};
