/*
 * Gives game code one lasting entry point to the player record and the level records, and answers
 * questions about the level after the current one. The player record is cached and shared, while
 * level records are looked up on each call under "level" plus the number. Progress helpers start
 * from the player's nowlevel and add one, so the last level is simply the one whose successor has
 * no record.
 */
#include "framework/data/Main.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/ports/ModeInfo.h"

using namespace engine;

PR_REGISTER(Main) {
    type.Method("SetNextLevelUnlock", &Main::SetNextLevelUnlock);
}

Single<Main> Main::sington_;

// The record store is initialised right after creation, so a caller can read records from the
// returned object at once.
Main* Main::Sington() {
    if (Main* m = sington_.get()) return m;
    Main* made = sington_.OrCreate("Main", SingleLife::AcrossScenes);
    GDEDataExtensions::InitGDEDataManager();
    return made;
}

void Main::Awake() { GDEDataExtensions::InitGDEDataManager(); }

void Main::OnDestroy() {
    sington_.Release(this);
}

std::shared_ptr<GDEUserDataData> Main::GetUserData() {
    if (GDEDataExtensions::IsNullOrEmpty(userData_)) GDEDataExtensions::TryGetCustom<GDEUserDataData>("UserData", userData_);
    return userData_;
}

std::string Main::GetLevelDataKey(int levelIndex) { return "level" + std::to_string(levelIndex); }

std::shared_ptr<GDELevelDataData> Main::GetNowLevelData(int levelIndex) {
    std::shared_ptr<GDELevelDataData> record;
    GDEDataExtensions::TryGetCustom<GDELevelDataData>(GetLevelDataKey(levelIndex), record);
    return record;
}

std::vector<std::string> Main::GetKeysBySchema(const std::string& schemaName) {
    return GDEDataExtensions::GetKeysList(schemaName);
}

std::shared_ptr<GDELevelDataData> Main::GetNextLevelData() { return GetNowLevelData(GetUserData()->nowlevel() + 1); }

bool Main::IsLastLevel() {
    if (GDEDataExtensions::ExistKey(GetLevelDataKey(GetUserData()->nowlevel() + 1))) return false;
    Log::Info(" Last Level");
    return true;
}

void Main::SetNextLevelUnlock() {
    auto next = GetNextLevelData();
    if (GDEDataExtensions::IsNullOrEmpty(next)) {
        Log::Info(" Last Level");
        return;
    }
    // The empty-key record must not get this far: its setter would save under a name that starts
    // with the underscore and belongs to no level.
    next->set_isunlcok(true);
}

// With nowlevel 3 the answer depends on "level4": it must exist and still be locked. Outside level
// mode the method returns before it reads any record.
bool Main::CanShowSkipLevelButton() {
    if (ModeInfo::GetSington()->nowModeType() != ModeTypes::LevelMode) return false;
    bool result = true;
    int now = GetUserData()->nowlevel();
    std::string nextKey = GetLevelDataKey(now + 1);
    if (!GDEDataExtensions::ExistKey(nextKey)) {
        Log::Info(" Last Level");
        result = false;
    } else {
        Log::Info(nextKey);
        if (GetNowLevelData(now + 1)->isunlcok()) {
            Log::Info("Next Level unlocked");
            result = false;
        }
    }
    Log::Info("Can Show Skip Button : " + std::to_string(now) + " --> " + BoolToString(result) +
              " -> Time: " + FloatToString(Time::realtimeSinceStartup()));
    return result;
}
