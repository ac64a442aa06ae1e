/*
 * Applies the level's snow choice once, in Start, to the SnowChange found in the scene; changing
 * SnowType afterwards has no effect.
 */
#include "gameplay/world/LevelCreater_Helicopter.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "gameplay/world/SnowChange.h"

using namespace engine;

PR_REGISTER(LevelCreater_Helicopter) { type.Field("SnowType", &LevelCreater_Helicopter::SnowType); }

void LevelCreater_Helicopter::Start() {
    SnowChange* snow = FindObjectOfType<SnowChange>();
    if (!snow) {
        Log::Warning("LevelCreater_Helicopter: the scene has no SnowChange, the level's snow is left out", this);
        return;
    }
    Log::InfoF("Level snow type {}", SnowType);
    switch (SnowType) {
        case 1: snow->ChangeToFluffySnow(); break;
        case 2: snow->ChangeToFastSnow(); break;
        case 3: snow->ChangeToBlizzardSnow(); break;
        // Values such as 0 or 7 land here, which also clears an effect that was already showing.
        default: snow->ChangeToNoSnow(); break;
    }
}
