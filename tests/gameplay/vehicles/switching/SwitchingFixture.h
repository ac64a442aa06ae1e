#pragma once
// A headless play scene for the vehicle switch: memory-only preferences over the generated
// records, physics and the recording audio backend, and vehicles built in code like the real
// templates (a car root with its body, controller, effects and mini-map point and a "ParkCube"
// probe; a helicopter root with its flight model).
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "framework/data/Main.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/MiniMapPoint.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPlayerData.h"
#include "tests/support/TempAssetRoot.h"

class SwitchingFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPlayerData();
        SoundSetting::ResetRegistry();
        engine::PhysicsSystem::Install(engine::Engine::Get());
        engine::AudioSystem::Install(true);
        engine::CarController::audioSourceFactory = nullptr;
    }
    void TearDown() override {
        engine::CarController::audioSourceFactory = nullptr;
        SoundSetting::ResetRegistry();
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }

    // A car as the vehicle templates build it, held still (no gravity, no wheels).
    static engine::GameObject* MakeCar(const std::string& name = "Car") {
        using namespace engine;
        auto* root = GameObject::Create(name);
        root->set_tag("Player");
        auto* body = root->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        root->AddComponent<BoxCollider>()->set_size(Vector3(1.8f, 1.2f, 4.2f));
        root->AddComponent<CarController>();
        root->AddComponent<CarComponent>();
        root->AddComponent<MiniMapPoint>()->type = MiniPointType::Player;
        auto* probe = GameObject::Create("ParkCube");
        probe->transform()->SetParent(root->transform(), false);
        auto* probeBox = probe->AddComponent<BoxCollider>();
        probeBox->set_isTrigger(true);
        probeBox->set_size(Vector3(1.6f, 1, 3.8f));
        return root;
    }

    static engine::GameObject* MakeHelicopter(const std::string& name = "Plane") {
        using namespace engine;
        auto* root = GameObject::Create(name);
        root->set_tag("Player");
        root->AddComponent<Rigidbody>()->set_useGravity(false);
        root->AddComponent<Helicopter>();
        root->AddComponent<MiniMapPoint>()->type = MiniPointType::Player;
        return root;
    }

    // An extra asset root, after the build's, for vehicle templates and the like.
    void WriteAsset(const std::string& relative, const std::string& text) {
        if (!extraRoot_) {
            extraRoot_ = std::make_unique<testsupport::TempAssetRoot>("parkrescue-switching");
            extraRoot_->PutLast();
        }
        extraRoot_->Write(relative, text);
        engine::Resources::Rescan();
    }

private:
    std::unique_ptr<testsupport::TempAssetRoot> extraRoot_;
};
