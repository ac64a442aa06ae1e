#pragma once
// The player's helicopter. Only the members the mission steps, zones, the level rule and the
// vehicle switch read and write are here; the flight model fills in the rest.
#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/HelicoperState.h"

class Helicopter : public engine::MonoBehaviour {
    PR_TYPE(Helicopter, engine::MonoBehaviour)
public:
    bool isCanUse = false;  // the player controls it
    HelicoperState state = HelicoperState::Land;
    float maxSpeed = 10;    // speed cap; the vehicle record overwrites it
    float powerValue = 0;   // rotor power, 0 to 1; a landing pad waits for it to run down to 0
};
