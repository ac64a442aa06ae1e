#include "tests/meta/modes/ModesFixture.h"

#include <sqlite3.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "framework/ports/GameConfiguration.h"
#include "meta/modes/ModeSelect.h"
#include "meta/modes/ModeSelectBaseButton.h"
#include "tests/support/ResetPlayerData.h"

namespace modestest {

void ModesTest::SetUp() {
    EngineTest::SetUp();
    engine::Engine::Get().virtualClock()->set_step(kStep);
    engine::Screen::SetVirtualSize(1280, 720);
    engine::TweenSystem::Install();
    engine::UISystem::Install();
    testsupport::UseBuildAssets();
    testsupport::ResetPlayerData();
    GameConfiguration::AgreeWithMode(ModeTypes::LevelMode);
    ModeInfo::Register([]() -> ModeInfo* { return ModeInfoHolder::GetSington(); });
    ModeSelect::isFirstShowUp = true;
    ScriptedHub::Reset();
    Frames(1);
}

void ModesTest::TearDown() {
    ModeSelectBaseButton::SetModePlayHandler(nullptr);
    SDKManager::RegisterHubType(nullptr);
    ModeInfo::Register(nullptr);
    GameConfiguration::AgreeWithMode(ModeTypes::LevelMode);
    engine::TweenSystem::Get().Reset();
    testsupport::ResetPlayerData();
    testsupport::UseBuildAssets();
    EngineTest::TearDown();
}

std::shared_ptr<GDEUserDataData> ModesTest::Player() { return Main::Sington()->GetUserData(); }

void ModesTest::DropHolder() {
    if (ModeInfoHolder* h = ModeInfoHolder::Existing()) engine::DestroyImmediate(h->gameObject());
}

void ModesTest::OpenProfile(const std::filesystem::path& dir) {
    profileDir_ = dir;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
}

std::string ModesTest::FileValue(const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    const std::string path = (profileDir_ / engine::PlayerPrefs::kFileName).string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select value from prefs where key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                if (const unsigned char* v = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(v);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace modestest
