/*
 * Judges by speed alone, so the base zone always gets a verdict.
 */
#include "gameplay/world/ParkCarArea.h"

using namespace engine;

PR_REGISTER(ParkCarArea) {}

std::optional<bool> ParkCarArea::Condition(GameObject*, float horizontalSpeed) {
    return horizontalSpeed < (strict() ? 1.0f : 100.0f);
}
