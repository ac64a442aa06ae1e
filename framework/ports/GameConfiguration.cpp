/*
 * Translates the three-way play mode into the older pair of static fields and passes the unlock
 * question and the unlocking on to ModeInfo.
 */
#include "framework/ports/GameConfiguration.h"

#include "framework/ports/ModeInfo.h"

void GameConfiguration::AgreeWithMode(ModeTypes mode) {
    switch (mode) {
        case ModeTypes::LevelMode:
            // freeMode_ keeps its last value here, so it has meaning only under Treasure_hunt.
            gameMode_ = GameMode::Normal;
            break;
        case ModeTypes::FreeMode1:
            gameMode_ = GameMode::Treasure_hunt;
            freeMode_ = FreeModeClasee::Free_Car;
            break;
        case ModeTypes::FreeMode2:
            gameMode_ = GameMode::Treasure_hunt;
            freeMode_ = FreeModeClasee::Free_Plane;
            break;
    }
}

bool GameConfiguration::GetModeUnlockState() { return ModeInfo::GetSington()->PlayerFreeModesUnlocked(); }

void GameConfiguration::SetUnlockMode() { ModeInfo::GetSington()->MarkPlayerFreeModesUnlocked(); }
