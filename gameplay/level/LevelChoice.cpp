/*
 * Checks that the level has a record before writing to the player's data, so a refused number
 * changes nothing; numbers below 1 are refused without a lookup.
 */
#include "gameplay/level/LevelChoice.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"

using namespace engine;

bool LevelChoice::SetCurrentLevel(int level) {
    auto player = Main::Sington()->GetUserData();
    const std::string key = Main::GetLevelDataKey(level);
    if (level < 1 || !GDEDataExtensions::ExistKey(key)) {
        Log::Error("Level " + std::to_string(level) + " has no record (" + key + "); the current level stays " +
                   std::to_string(player->nowlevel()));
        return false;
    }
    player->set_nowlevel(level);
    return true;
}
