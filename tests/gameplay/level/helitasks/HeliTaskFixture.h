#pragma once
// A hand-built level for the helicopter tasks: the level rule with a mission list, a helicopter
// (flight model with body, equipment with ladder and hook) as the rule's vehicle, physics and
// tweens, and helpers for zones, boarding paths and person templates.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/level/InGameMission.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/HookAnimation.h"
#include "gameplay/vehicles/LadderContro.h"
#include "gameplay/world/BusContainer.h"
#include "gameplay/world/BusRoadInfo.h"
#include "gameplay/world/ParkArea.h"
#include "gameplay/world/ParkTriger.h"
#include "tests/gameplay/level/LevelFixture.h"

class HeliTaskFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::PhysicsSystem::Install(engine::Engine::Get());
        engine::TweenSystem::Install();
        rule = MakeRule();
        mission = engine::GameObject::Create("InGameMission")->AddComponent<InGameMission>();
        rule->ingameMission = mission;
        SmoothFollowData ladderView;
        ladderView.name = "Camera_Ladder";
        rule->followCamera->cameraList.push_back(ladderView);
    }
    void TearDown() override {
        engine::PhysicsSystem::Uninstall();
        LevelFixture::TearDown();
    }

    // The helicopter hovering at `at`: a kinematic root (the tests move it themselves), its
    // "body", the "ParkCube" probe with a boarding path of `pathPoints` points, the ladder and
    // the hook with its connect point.
    Helicopter* MakeHelicopter(const engine::Vector3& at, int pathPoints = 3) {
        using namespace engine;
        heliRoot = GameObject::Create("plane1");
        heliRoot->transform()->set_position(at);
        heliRoot->AddComponent<Rigidbody>()->set_isKinematic(true);
        auto* body = Child(heliRoot, "body");
        probe = Child(heliRoot, "ParkCube");
        if (pathPoints >= 0) {
            auto* path = probe->AddComponent<BusRoadInfo>();
            for (int i = 0; i < pathPoints; ++i) {
                auto* p = Child(probe, "Path" + std::to_string(i));
                // Along +z on the ground, the last point up at the cabin.
                p->transform()->set_position(i + 1 < pathPoints ? at + Vector3(0, -at.y, 2.0f * i - 4)
                                                                 : at + Vector3(0, 0.5f, 0));
                path->list.push_back(p->transform());
            }
        }
        auto* ladder = Child(heliRoot, "Ladder");
        ladder->AddComponent<Animator>();
        ladder->AddComponent<LadderContro>();
        ladder->SetActive(false);
        auto* hook = Child(heliRoot, "Hook");
        hook->set_tag("Hook");
        hookAnim = hook->AddComponent<HookAnimation>();
        hookAnim->connectPoint = Child(hook, "ConnectPoint")->transform();
        hookAnim->connectPoint->set_localPosition(Vector3(0, -3, 0));
        auto* heli = heliRoot->AddComponent<Helicopter>();
        heli->body = body->transform();
        heli->isCanUse = true;
        auto* ctrl = heliRoot->AddComponent<HelicopterCtrl>();
        ctrl->ladder = ladder;
        ctrl->hook = hook;
        ctrl->helicopter = heli;
        rule->userCar = heliRoot;
        return heli;
    }

    // A zone object with its centre trigger and best stop, under `parent`.
    ParkArea* MakeZone(engine::GameObject* parent, const engine::Vector3& stop) {
        auto* zoneObject = Child(parent, "Zone");
        auto* zone = zoneObject->AddComponent<ParkArea>();
        auto* centre = Child(zoneObject, "Center");
        zone->center = centre->AddComponent<ParkTriger>();
        auto* best = Child(zoneObject, "BestStop");
        best->transform()->set_position(stop);
        zone->bestStopPosition = best->transform();
        return zone;
    }
    // The zone reports the helicopter's probe as arrived.
    void Arrive(ParkArea* zone) {
        zone->center->target = probe->transform();
        zone->succeed = true;
    }

    // Person templates: a root with DancePeople (and its voice) and an animator.
    static std::shared_ptr<engine::Template> PersonTemplate(const std::string& name, bool male = true) {
        return engine::Template::Parse(R"({"name": ")" + name + R"(", "components": [
            {"type": "Animator"}, {"type": "LookAtCamera"},
            {"type": "DancePeople", "fields": {"isMale": )" + (male ? "true" : "false") + "}}]}",
                                       name);
    }
    // The scene's container with a loader holding `n` person templates.
    PeoplePrefabLoader* GiveLoader(int n) {
        auto* loaderObject = engine::GameObject::Create("peoplePrefabLoader");
        auto* loader = loaderObject->AddComponent<PeoplePrefabLoader>();
        for (int i = 0; i < n; ++i) loader->dancePeoplePrefabList.push_back(PersonTemplate("Person" + std::to_string(i), i % 2 == 0));
        BusContainer* container = BusContainer::GetSington();
        container->peoplePrefabLoader = loaderObject;
        return loader;
    }

    CarParkGameRule* rule = nullptr;
    InGameMission* mission = nullptr;
    engine::GameObject* heliRoot = nullptr;
    engine::GameObject* probe = nullptr;
    HookAnimation* hookAnim = nullptr;
};
