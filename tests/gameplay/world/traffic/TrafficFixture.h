#pragma once
// A headless world with physics and the game's layers for the traffic: roads as splines, spawn
// points, an NPC car template, a player volume "CarMainTrigger", and scripted random draws.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GameLayers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "gameplay/world/CreatCarTrigger.h"
#include "gameplay/world/EasyTrafficSystem.h"
#include "gameplay/world/NpcCar.h"
#include "gameplay/world/TrafficPointInfo.h"
#include "gameplay/world/TrafficRandom.h"
#include "tests/support/EngineTest.h"

class TrafficFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsSystem::Install(engine::Engine::Get());
        engine::GameLayers::Apply();
        engine::Physics::set_gravity({0, 0, 0});
        TrafficRandom::SetSource([this](int lo, int hi) {
            if (draws.empty()) return lo;
            int v = draws.front();
            draws.pop_front();
            return v < lo ? lo : (v >= hi ? hi - 1 : v);
        });
        Frames(1);  // the clock's first frame has no length; the cases count on whole frames
    }
    void TearDown() override {
        TrafficRandom::SetSource({});
        engine::Physics::ResetSettings();
        EngineTest::TearDown();
    }

    // The next values TrafficRandom::Range returns (clamped into the asked range); empty: the lowest.
    std::deque<int> draws;

    static std::shared_ptr<engine::Template> NpcTemplate(const std::string& name = "NpcTest") {
        return engine::Template::Parse(R"({"name": ")" + name + R"(", "layer": 10, "components": [
            {"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 1.2, 4]}},
            {"type": "NpcCar"}]})", "npc");
    }

    // A road of control points (world positions) under `parent`.
    static engine::Spline* Road(const std::string& name, const std::vector<engine::Vector3>& points,
                                engine::Transform* parent = nullptr) {
        using namespace engine;
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        auto* spline = go->AddComponent<Spline>();
        int i = 0;
        for (const Vector3& p : points) {
            auto* node = GameObject::Create(name + "_" + std::to_string(i++));
            node->transform()->SetParent(go->transform(), false);
            node->transform()->set_position(p);
            node->AddComponent<SplineNode>();
        }
        spline->Refresh();
        return spline;
    }

    static EasyTrafficSystem* System() {
        auto* go = engine::GameObject::Create("TrafficSystem");
        auto* system = go->AddComponent<EasyTrafficSystem>();
        system->cars = {NpcTemplate()};
        return system;
    }

    // A spawn point: a static trigger box with a CreatCarTrigger.
    static CreatCarTrigger* Point(EasyTrafficSystem* system, const engine::Vector3& at, engine::SplineNode* target) {
        using namespace engine;
        auto* go = GameObject::Create(CreatCarTrigger::kTemplateName);
        go->transform()->set_position(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({6, 3, 6});
        auto* point = go->AddComponent<CreatCarTrigger>();
        point->rootSystem = system;
        point->target = target;
        return point;
    }

    // The player's vehicle: a kinematic body with the big trigger "CarMainTrigger" and the probe.
    static engine::GameObject* Player(const engine::Vector3& at) {
        using namespace engine;
        auto* root = GameObject::Create("Player");
        root->set_tag("Player");
        root->transform()->set_position(at);
        root->AddComponent<Rigidbody>()->set_isKinematic(true);
        auto* volume = GameObject::Create(NpcCar::kPlayerVolumeName);
        volume->transform()->SetParent(root->transform(), false);
        auto* box = volume->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({60, 10, 60});
        return root;
    }
};
