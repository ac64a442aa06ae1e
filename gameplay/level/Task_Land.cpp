/*
 * Hands the controls back, then completes the step at once, without any delay.
 */
#include "gameplay/level/Task_Land.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

PR_REGISTER(Task_Land) {}

void Task_Land::ParkOK(GameObject*) {
    Unlock();
    MissionComplete();
}
