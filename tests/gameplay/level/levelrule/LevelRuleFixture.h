#pragma once
// Level-rule tests: the headless engine on a virtual clock of 1/32 s per frame (exact in binary,
// so delays add up without drift), the game's build list, tweens and UI, the null renderer, an
// empty preference store and record defaults, and an extra asset root holding the vehicles and
// the level templates a test writes. Sounds asked of the level and interstitials asked of the
// service hub are recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DpadAxis.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/data/Main.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/InterstitialAdPosition.h"
#include "framework/ports/ModeInfo.h"
#include "framework/ports/SDKManager.h"
#include "framework/shell/Loading.h"
#include "framework/ports/TimeManager.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/CarParkUICtrl.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SoundGroupLog.h"
#include "tests/support/TempDir.h"

namespace levelrule {

constexpr double kStep = 1.0 / 32.0;
inline const std::vector<std::string> kBuild = {"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"};

// Interstitials asked for, in order (the hub the services would register records them).
std::vector<PromotSystem::InterstitialAdPosition>& Interstitials();

// One career level's record values, written through the record setters.
struct LevelValues {
    float Time = 120;
    float g1st = 30, g2st = 60, g3st = 90;
    int money = 100;
    float itemmoney = 0.5f;
    int nowStars = 0;
};

class LevelRuleTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- Content ----
    // Written files join the catalogue when the play scene is next loaded.
    void WriteAsset(const std::string& relative, const std::string& text);
    // "Level/Level<n>" (or any path) from step templates (catalogue paths) with their names, all
    // at depth 0.
    struct Step {
        std::string prefab;
        std::string nodeName;
    };
    void WriteLevel(const std::string& path, const std::vector<Step>& steps);
    // A career level whose helicopter start places the vehicle, then a checkpoint to reach, then
    // the success step.
    void WriteCheckpointLevel(int n);
    void SetLevelRecord(int n, const LevelValues& v);
    // Leaves the generated content's level templates out of the catalogue (its records stay), so
    // only the levels a test writes exist.
    void WithoutGeneratedLevels();
    // Takes back the stand-in car and helicopter written at set-up, so the generated vehicle
    // templates ("Car/car1", ...) are the ones the play scene builds.
    void WithGeneratedVehicles();
    std::shared_ptr<GDELevelDataData> LevelRecord(int n) { return Main::Sington()->GetNowLevelData(n); }
    std::shared_ptr<GDEUserDataData> Player() { return Main::Sington()->GetUserData(); }

    // ---- The play scene ----
    // Loads "ingame" and runs until the rule has started, its first step has placed the vehicle
    // and the level's start-up calls 0.1 s later have run.
    CarParkGameRule* LoadIngame();
    CarParkUICtrl* Hud() { return CarParkGameRule::single->uiCtrl.get(); }
    // Finishes the current checkpoint step of the level (the player's probe reaches it).
    void ReachCheckpoint(engine::GameObject* levelRoot);
    // Hands the helicopter to the player (as the vehicle switch does).
    void TakeControl();

    // ---- Time ----
    static double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
    bool RunUntil(const std::function<bool()>& done, double limit = 30);

    // ---- Looking ----
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static engine::GameObject* FindEvenInactive(const std::string& name);
    static std::string TextOf(engine::Text* t) { return t ? t->text() : "<none>"; }
    // Whether the last request to the tweens of that name was a show (false for none found).
    static bool TweenShown(const std::string& name);
    static bool TweenHidden(const std::string& name);
    // How often the level asked for a sound group of kLevelSounds since the set-up (or the last
    // ClearSounds).
    int SoundCount(const std::string& group) const;
    static void ClearSounds() { testsupport::SoundGroupLog::Clear(); }
    static inline const std::vector<std::string> kLevelSounds{"TimeOut", "LevelComplete", "Buy", "Checkpoint"};

private:
    std::unique_ptr<testsupport::TempDir> root_;
    bool catalogueStale_ = false;  // written since the last scan
    std::unique_ptr<testsupport::TempDir> recordsOnly_;
};

// The play scene with the physics. Time runs at its own rate again after each test, since a case
// may end with the game slowed or frozen.
class PhysicsLevelTest : public LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        engine::PhysicsSystem::Install(engine::Engine::Get());
    }
    void TearDown() override {
        TimeManager::set_scale(1);
        engine::PhysicsSystem::Uninstall();
        LevelRuleTest::TearDown();
    }
};

// The play scene with the physics and the generated vehicles: for tests that build the
// generator's own level templates.
class GeneratedLevelTest : public PhysicsLevelTest {
protected:
    void SetUp() override {
        PhysicsLevelTest::SetUp();
        WithGeneratedVehicles();
    }
};

}  // namespace levelrule
