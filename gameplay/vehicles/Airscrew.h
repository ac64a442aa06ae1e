#pragma once
// A rotor: spins about its local z axis with the helicopter's rotor power and swaps the blade
// model for the blur disc above `changeSpeed` degrees per second. A rotor on a root named "car1"
// (a car wearing rotor parts) spins but never swaps.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class Helicopter;

class Airscrew : public engine::MonoBehaviour {
    PR_TYPE(Airscrew, engine::MonoBehaviour)
public:
    float maxSpeed = 1000;   // degrees per second at full power
    float changeSpeed = 500;
    float nowSpeed = 0;
    engine::Handle<engine::GameObject> wingObj;     // blade model
    engine::Handle<engine::GameObject> wingShadow;  // blur disc
    engine::Handle<Helicopter> helicopter;

    static constexpr const char* kNoSwapRoot = "car1";

    void Awake() override;
    void Update() override;
};
