#include "tests/meta/fuel/FuelFixture.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/OilAdder.h"
#include "framework/ports/TimeManager.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "meta/rewardads/RewardWatchAdButton.h"
#include "tests/support/ResetPlayerData.h"

PR_REGISTER(fueltest::OnBuyOilCounter) {
    // Registering the method by name lets the "OnBuyOil" message find it.
    type.Method("OnBuyOil", &fueltest::OnBuyOilCounter::OnBuyOil);
}

namespace fueltest {

void FuelTest::SetUp() {
    EngineTest::SetUp();
    engine::Engine::Get().virtualClock()->set_step(kStep);
    engine::Screen::SetVirtualSize(1280, 720);
    engine::InputSystem::Install();
    engine::TweenSystem::Install();
    engine::UISystem::Install();
    testsupport::UseBuildAssets();
    scenes_ = std::make_unique<testsupport::TempAssetRoot>("parkrescue-fuel-scenes");
    scenes_->Write("Scenes/Garage.json", R"({"scene": "Garage", "objects": []})");
    scenes_->Write("Scenes/ingame.json", R"({"scene": "ingame", "objects": []})");
    scenes_->Write("Scenes/Cover.json", R"({"scene": "Cover", "objects": []})");
    scenes_->Write("Scenes/Loading.json", R"({"scene": "Loading", "objects": []})");
    // The stubs must come before the build's assets, or the full scenes would load instead.
    scenes_->PutFirst();
    engine::SceneManager::SetBuildList({"Cover", "Garage", "ingame", "Loading"});
    testsupport::ResetPlayerData();
    GameConfiguration::AgreeWithMode(ModeTypes::LevelMode);
    ModeInfo::Register([]() -> ModeInfo* { return ModeInfoHolder::GetSington(); });
    OilAdder::Register([]() -> OilAdder* { return OilAdderClock::GetSington(); });
    RewardWatchAdButton::InstallDialogBinder();
    ScriptedHub::Reset();
    Frames(1);
}

void FuelTest::TearDown() {
    DropClock();
    // Existing() is asked rather than GetSington() so that cleaning up does not create a holder.
    if (ModeInfoHolder* h = ModeInfoHolder::Existing()) engine::DestroyImmediate(h->gameObject());
    InfoWindowsCtrl::RegisterRewardButtonBinder(nullptr);
    OilAdder::Register(nullptr);
    SDKManager::RegisterHubType(nullptr);
    ModeInfo::Register(nullptr);
    GameConfiguration::AgreeWithMode(ModeTypes::LevelMode);
    TimeManager::set_scale(1);
    engine::TweenSystem::Get().Reset();
    testsupport::ResetPlayerData();
    testsupport::UseBuildAssets();
    EngineTest::TearDown();
}

void FuelTest::LoadScene(const std::string& name) {
    engine::SceneManager::LoadScene(name);
    // The load is followed by one frame so that callers continue in the new scene.
    Frames(1);
}

void FuelTest::SetDate(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    // The virtual clock adds its own running seconds; take them off so the calendar reads the
    // moment asked for now.
    auto* clock = engine::Engine::Get().virtualClock();
    const auto running = static_cast<int64_t>(clock->RealtimeSinceStartup() * 1000.0);
    // timegm reads the fields as UTC, so the result does not depend on the machine's time zone.
    clock->set_epochUtcMs(static_cast<int64_t>(timegm(&t)) * 1000 - running);
}

void FuelTest::UseMode(ModeTypes mode) { ModeInfoHolder::GetSington()->set_nowModeType(mode); }

void FuelTest::DropClock() {
    if (OilAdderClock* c = OilAdderClock::Existing()) engine::DestroyImmediate(c->gameObject());
}

void FuelTest::UseScriptedHub(bool ready) {
    // A hub made earlier would keep its old type, so it is removed before the scripted type is
    // registered.
    if (SDKManager* old = SDKManager::UnSafeInstance()) engine::DestroyImmediate(old->gameObject());
    SDKManager::RegisterHubType(&ScriptedHub::StaticType());
    ScriptedHub::ready = ready;
}

}  // namespace fueltest
