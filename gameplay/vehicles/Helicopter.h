#pragma once
// The player's helicopter. Only the members the mission steps and the level rule read and write
// are here; the flight model fills in the rest.
#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/HelicoperState.h"

class Helicopter : public engine::MonoBehaviour {
    PR_TYPE(Helicopter, engine::MonoBehaviour)
public:
    bool isCanUse = false;  // the player controls it
    HelicoperState state = HelicoperState::Land;
};
