/*
 * Looks the rule up once in Awake and copies the list whole, even an empty one; without a rule
 * nothing happens.
 */
#include "gameplay/level/CameraSpcData.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "gameplay/level/CarParkGameRule.h"

using namespace engine;

PR_REGISTER(CameraSpcData) { type.Field("list", &CameraSpcData::list); }

void CameraSpcData::Awake() {
    if (CarParkGameRule* rule = FindObjectOfType<CarParkGameRule>()) rule->cameraList = list;
}
