/*
 * Brings the static state that mode tests share to a known start and puts it back afterwards:
 * player data, assets, game mode and registered callbacks. SetUp installs tweens and UI, resets
 * the data, registers the holder as ModeInfo and then runs one frame. TearDown unhooks the
 * callbacks before it resets the data again.
 */
#include "tests/meta/modes/ModesFixture.h"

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
#include "tests/support/StoredPref.h"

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
    // A test's handler may capture the fixture, so it is dropped while the fixture still exists.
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
    // Existing() is used because GetSington() would make a holder just to destroy it.
    if (ModeInfoHolder* h = ModeInfoHolder::Existing()) engine::DestroyImmediate(h->gameObject());
}

void ModesTest::OpenProfile(const std::filesystem::path& dir) {
    profileDir_ = dir;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
}

std::string ModesTest::FileValue(const std::string& key) {
    return testsupport::StoredPref(profileDir_ / engine::PlayerPrefs::kFileName, key);
}

}  // namespace modestest
