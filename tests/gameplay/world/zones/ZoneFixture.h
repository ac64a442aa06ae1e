#pragma once
// A headless world with physics for the zones and triggers: memory-only preferences over the
// generated records, and builders for zones and for vehicles carrying the "ParkCube" probe the
// zones recognise.
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/world/ParkTriger.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPlayerData.h"

// Counts the "ParkOK" messages a zone sends to its own object.
class ParkOkCounter : public engine::MonoBehaviour {
    PR_TYPE(ParkOkCounter, engine::MonoBehaviour)
public:
    int count = 0;
    engine::Handle<engine::GameObject> probe;
    void ParkOK(engine::GameObject* sent) {
        ++count;
        probe = sent;
    }
};

class ZoneFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPlayerData();
        engine::PhysicsSystem::Install(engine::Engine::Get());
        engine::AudioSystem::Install(true);
    }
    void TearDown() override {
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }

    // A static trigger box with a ParkTriger, `size` across, at `at`.
    static ParkTriger* MakeCentre(const engine::Vector3& at, const engine::Vector3& size = {10, 4, 10}) {
        using namespace engine;
        auto* go = GameObject::Create("Center");
        go->transform()->set_position(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(size);
        return go->AddComponent<ParkTriger>();
    }

    // A vehicle root with a body (no gravity) and a trigger probe named "ParkCube" under it; with
    // `helicopter` the root also carries the flight model.
    static engine::GameObject* MakeVehicle(const engine::Vector3& at, bool helicopter = false,
                                           const std::string& probeName = ParkTriger::kProbeName) {
        using namespace engine;
        auto* root = GameObject::Create(helicopter ? "Heli" : "Car");
        root->set_tag("Player");
        root->transform()->set_position(at);
        root->AddComponent<Rigidbody>()->set_useGravity(false);
        root->AddComponent<BoxCollider>()->set_size(Vector3(1.8f, 1.2f, 4.2f));
        if (helicopter) root->AddComponent<Helicopter>();
        auto* probe = GameObject::Create(probeName);
        probe->transform()->SetParent(root->transform(), false);
        auto* box = probe->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(Vector3(1.6f, 1, 3.8f));
        return root;
    }
    static engine::GameObject* Probe(engine::GameObject* vehicle) {
        return vehicle->transform()->Find(ParkTriger::kProbeName)->gameObject();
    }
    static engine::Rigidbody* Body(engine::GameObject* vehicle) { return vehicle->GetComponent<engine::Rigidbody>(); }
    // Places the vehicle and lets the physics step report what it now overlaps.
    void MoveTo(engine::GameObject* vehicle, const engine::Vector3& at) {
        Body(vehicle)->set_velocity(engine::Vector3(0, 0, 0));
        vehicle->transform()->set_position(at);
        Frames(2);
    }
};
