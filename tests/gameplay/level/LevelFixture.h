#pragma once
// Base for level tests: a clean engine, memory-only preferences, the career configuration, no
// pointer presses, and helpers to build step trees in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "framework/data/Main.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/CarParkUICtrl.h"
#include "framework/ports/GameConfiguration.h"
#include "gameplay/level/NodeCalculate.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "tests/support/EngineTest.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ResetPlayerData.h"
#include "tests/support/SoundGroupLog.h"
#include "tests/support/TempAssetRoot.h"

class LevelFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::InputSystem::Install();
        testsupport::ResetPlayerData();
        ResetSeams();
    }
    void TearDown() override {
        ResetSeams();
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }
    static void ResetSeams() {
        NodeCalculate::SetTextWriter(nullptr);
        GameConfiguration::set_gameMode(GameMode::Normal);
        GameConfiguration::set_freeMode(FreeModeClasee::Free_Plane);
    }

    // A level rule for a level built by hand (nothing is loaded), with a follow camera whose
    // views the rule switches between ("Start" at first) and a HUD whose coin pop shows rewards.
    CarParkGameRule* MakeRule() {
        auto* rule = engine::GameObject::Create("GameRule")->AddComponent<CarParkGameRule>();
        rule->EditorLevel = true;
        auto* follow = engine::GameObject::Create("CameraRig")->AddComponent<SmoothFollow>();
        for (const char* name : {"Camera", "LandCamera"}) {
            SmoothFollowData view;
            view.name = name;
            follow->cameraList.push_back(view);
        }
        follow->nowFollowData.name = "Start";
        rule->followCamera = follow;
        rule->cameraListPlane = {"Camera"};
        auto* hud = engine::GameObject::Create("HUD")->AddComponent<CarParkUICtrl>();
        engine::GameObject* cash = engine::World::Get().CreateGameObject("CashText", nullptr, hud->transform(),
                                                                         &engine::RectTransform::StaticType());
        hud->cashAnimText = cash->AddComponent<engine::Text>();
        rule->uiCtrl = hud;
        return rule;
    }
    // The view the follow camera shows, and the one waiting for its fade ("" when none).
    static std::string CurrentView(CarParkGameRule* rule) { return rule->followCamera->nowFollowData.name; }
    static std::string FadingToView(CarParkGameRule* rule) {
        const auto& pending = rule->followCamera->sfdsave;
        return pending ? pending->name : "";
    }
    // Checkpoint coins shown by the HUD and not yet credited.
    static int PendingCoins(CarParkGameRule* rule) { return rule->uiCtrl->pendingRewardCoins(); }

    // A new object under `parent` (a root when null).
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // Presses the primary pointer in the next frame only.
    void PressOnce() {
        engine::InputSystem::InjectMouseButton(0, true, 1, 1);
        Frames(1);
        engine::InputSystem::InjectMouseButton(0, false, 1, 1);
    }

    // An extra asset root with the chosen car ("Car/<nowCar>", a plain object tagged "Player"),
    // the chosen helicopter ("Plane/<nowPlane>", with a Helicopter) and the free-mode tips.
    void UseVehicleTemplates() {
        vehicleRoot_ = std::make_unique<testsupport::TempAssetRoot>("parkrescue-level");
        auto user = Main::Sington()->GetUserData();
        // The chosen keys, and the defaults a switch falls back to when no key is stored.
        for (const std::string& car : {user->nowCar(), std::string("car1")})
            vehicleRoot_->Write("Car/" + car + ".json", R"({"name": "Car", "tag": "Player"})");
        for (const std::string& plane : {user->nowPlane(), std::string("plane1")})
            vehicleRoot_->Write("Plane/" + plane + ".json",
                                R"({"name": "Plane", "tag": "Player", "components": [{"type": "Helicopter"}]})");
        vehicleRoot_->Write("Tip1_FreeMode.json", R"({"name": "Tip1_FreeMode"})");
        vehicleRoot_->Write("Tip2_FreeMode.json", R"({"name": "Tip2_FreeMode"})");
        // In front: these stand in for the game's own vehicles.
        vehicleRoot_->PutFirst();
    }

    std::vector<std::string> Names(engine::GameObject* parent) {
        std::vector<std::string> out;
        for (engine::Transform* t : parent->transform()->children()) out.push_back(t->gameObject()->name());
        return out;
    }

private:
    std::unique_ptr<testsupport::TempAssetRoot> vehicleRoot_;
};
