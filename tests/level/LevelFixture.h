#pragma once
// Base for level tests: a clean engine, memory-only preferences, the career configuration, no
// pointer presses, and helpers to build step trees in code.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/GameConfiguration.h"
#include "gameplay/level/NodeCalculate.h"
#include "gameplay/level/PrimaryPointer.h"
#include "gameplay/level/SoundGroupPlayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

class LevelFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        GDEDataExtensions::ResetForTests();
        ResetSeams();
    }
    void TearDown() override {
        ResetSeams();
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    static void ResetSeams() {
        PrimaryPointer::SetSource(nullptr);
        SoundGroupPlayer::SetPlayer(nullptr);
        NodeCalculate::SetTextWriter(nullptr);
        GameConfiguration::set_gameMode(GameMode::Normal);
        GameConfiguration::set_freeMode(FreeModeClasee::Free_Plane);
    }

    CarParkGameRule* MakeRule() { return engine::GameObject::Create("GameRule")->AddComponent<CarParkGameRule>(); }

    // A new object under `parent` (a root when null).
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // Presses the primary pointer in the next frame only.
    void PressOnce() {
        PrimaryPointer::SetSource([] { return true; });
        Frames(1);
        PrimaryPointer::SetSource(nullptr);
    }

    // An extra asset root with the chosen car ("Car/<nowCar>", a plain object tagged "Player"),
    // the chosen helicopter ("Plane/<nowPlane>", with a Helicopter) and the free-mode tips.
    void UseVehicleTemplates() {
        vehicleRoot_ = std::make_unique<testsupport::TempDir>("parkrescue-level");
        auto user = Main::Sington()->GetUserData();
        Write("Car/" + user->nowCar() + ".json", R"({"name": "Car", "tag": "Player"})");
        Write("Plane/" + user->nowPlane() + ".json",
              R"({"name": "Plane", "tag": "Player", "components": [{"type": "Helicopter"}]})");
        Write("Tip1_FreeMode.json", R"({"name": "Tip1_FreeMode"})");
        Write("Tip2_FreeMode.json", R"({"name": "Tip2_FreeMode"})");
        auto roots = engine::Resources::Roots();
        roots.push_back(vehicleRoot_->path());
        engine::Resources::SetRoots(roots);
    }

    std::vector<std::string> Names(engine::GameObject* parent) {
        std::vector<std::string> out;
        for (engine::Transform* t : parent->transform()->children()) out.push_back(t->gameObject()->name());
        return out;
    }

private:
    void Write(const std::string& relative, const std::string& text) {
        auto path = vehicleRoot_->path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::unique_ptr<testsupport::TempDir> vehicleRoot_;
};
