#pragma once
// Hands the prototype wheel vehicle to the player and takes it back: key V fades to black for
// 1 s and rides it ("RideCar" on the bus), key C does the same to leave it ("UnRideCar"). The
// keys act wherever the player is; they are the only way in and out.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class RideTriger : public engine::MonoBehaviour {
    PR_TYPE(RideTriger, engine::MonoBehaviour)
public:
    static constexpr float kFade = 1;
    static constexpr const char* kRideSound = "Ride";

    engine::Handle<engine::GameObject> car;  // the vehicle's object
    bool havePeople = false;                 // a collider is inside

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void DoRide();
    void DoUnRide();
};
