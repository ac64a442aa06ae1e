#pragma once
// The sensor on a wheel of the player's car: tells the object the wheel stands on
// "OnWheelHitEnter" when the wheel comes onto it and "OnWheelHitExit" when it leaves (to
// another object or into the air), by name, to every component there; no receiver is needed.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"

class WheelColiiderEnter : public engine::MonoBehaviour {
    PR_TYPE(WheelColiiderEnter, engine::MonoBehaviour)
public:
    engine::Handle<engine::WheelCollider> wheel;
    bool hasHit = false;
    engine::Handle<engine::GameObject> target;
    engine::WheelHit hit;

    void Start() override;
    void Update() override;

    static constexpr const char* kEnterMessage = "OnWheelHitEnter";
    static constexpr const char* kExitMessage = "OnWheelHitExit";

private:
    static void Tell(engine::GameObject* to, const char* message);
};
