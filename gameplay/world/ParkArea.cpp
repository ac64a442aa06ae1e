/*
 * Judges a vehicle for the base zone's timer; without a Helicopter it gives no verdict, which
 * leaves the time as it is.
 */
#include "gameplay/world/ParkArea.h"

#include "gameplay/vehicles/Helicopter.h"

using namespace engine;

PR_REGISTER(ParkArea) {}

std::optional<bool> ParkArea::Condition(GameObject* vehicle, float horizontalSpeed) {
    Helicopter* heli = vehicle->GetComponent<Helicopter>();
    if (!heli) return std::nullopt;
    if (strict()) return heli->state == HelicoperState::Land && horizontalSpeed < 1;
    return heli->state == HelicoperState::Fly && horizontalSpeed < 100;
}
