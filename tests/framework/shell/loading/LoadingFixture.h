#pragma once
// Scene-change tests: a headless engine on a virtual clock of 1/32 s per frame (exact in binary,
// so times add up without drift), the game's build list, tweens, UI and the null renderer, an
// empty memory-only preference store, and a record of every scene activation with the real
// time it happened at. Helpers put a temporary asset root in front of (or instead of) the build's.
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
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/shell/ChangeScene.h"
#include "framework/shell/DeveloperOnly.h"
#include "framework/shell/FadeEffect.h"
#include "framework/shell/Loading.h"
#include "framework/ports/TimeManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempAssetRoot.h"

namespace loadingtest {

constexpr double kStep = 1.0 / 32.0;
inline const std::vector<std::string> kBuild = {"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"};

struct Activation {
    std::string scene;
    double realTime;
};

// Records analytics events instead of writing them to the profile folder.
class RecordingSink : public AnalyticsSink {
public:
    void Deliver(const AnalyticsHit& hit) override { names.push_back(hit.eventName); }
    std::vector<std::string> names;
};

class LoadingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::Get().virtualClock()->set_step(kStep);
        engine::Screen::SetVirtualSize(1280, 720);
        engine::SceneManager::SetBuildList(kBuild);
        engine::TweenSystem::Install();
        engine::UISystem::Install();
        engine::Renderer::Install(std::make_unique<engine::NullRenderer>());
        testsupport::ResetPrefs();
        sink = std::make_shared<RecordingSink>();
        AnalyticsEvent::RegisterSink(sink);
        DeveloperOnly::SetEnabled(false);
        Loading::loadName.clear();
        FadeEffect::LastSceneName.clear();
        engine::SceneManager::AddSceneLoadedListener(
            [this](engine::Scene* s, engine::LoadSceneMode) { activations.push_back({s->name(), Now()}); }, nullptr);
        Frames(1);
    }
    void TearDown() override {
        engine::TweenSystem::Get().Reset();
        engine::Renderer::Uninstall();
        engine::Time::set_timeScale(1);
        AnalyticsEvent::RegisterSink(nullptr);
        testsupport::ResetPrefs();
        DeveloperOnly::SetEnabled(false);
        testsupport::UseBuildAssets();
        EngineTest::TearDown();
    }

    static double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
    // Runs frames until `done` holds (checked after each frame); false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, double limit = 30) {
        const double end = Now() + limit;
        while (Now() < end) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    static std::string Active() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
    bool RunUntilActive(const std::string& scene, double limit = 30) {
        return RunUntil([&] { return Active() == scene; }, limit);
    }
    // Real time at which `scene` was first activated; -1 when it never was.
    double ActivatedAt(const std::string& scene) const {
        for (const auto& a : activations)
            if (a.scene == scene) return a.realTime;
        return -1;
    }
    std::vector<std::string> ActivatedScenes() const {
        std::vector<std::string> out;
        for (const auto& a : activations) out.push_back(a.scene);
        return out;
    }
    static ChangeScene* Changer() {
        engine::GameObject* go = engine::GameObject::Find(ChangeScene::kObjectName);
        return go ? go->GetComponent<ChangeScene>() : nullptr;
    }
    // Loads `scene` now (activated at the end of this frame) and runs that frame.
    void Enter(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
    }

    // Writes `text` under a temporary asset root (path with extension).
    void AddAsset(const std::string& path, const std::string& text) { assets_.Write(path, text); }
    // The temporary root first, then the build's roots.
    void UseAssetsInFront() { assets_.PutFirst(); }
    // Only the temporary root: a world where the game's own templates and scenes are missing.
    void UseOnlyTheseAssets() { assets_.UseAlone(); }
    // Empty scene files for these names under the temporary root.
    void AddEmptyScenes(const std::vector<std::string>& names) {
        for (const auto& n : names) AddAsset("Scenes/" + n + ".json", R"({"scene": ")" + n + R"(", "objects": []})");
    }

    // Error and exception lines so far.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Error || l.level == engine::LogLevel::Exception) out.push_back(l.text);
        return out;
    }
    // An object that survives scene changes and holds a time-freeze lock.
    static engine::GameObject* FreezeTime() {
        engine::GameObject* freezer = engine::GameObject::Create("Freezer");
        engine::DontDestroyOnLoad(freezer);
        TimeManager::FreezeTime(freezer);
        return freezer;
    }

    std::vector<Activation> activations;
    std::shared_ptr<RecordingSink> sink;
    testsupport::TempAssetRoot assets_{"loading-assets"};
};

}  // namespace loadingtest
