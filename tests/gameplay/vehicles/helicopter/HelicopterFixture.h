#pragma once
// A headless world with physics for the helicopter: a ground slab whose top is at y = 0, a
// helicopter built the way the templates build one (root body and hull box, "body" with
// "Center" and "Up", the upper-hull collider under "Up", the "ParkCube" probe), the four stick
// axes and the water button, and a stand-in level rule that records what the equipment asks.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "framework/ports/LevelRulePort.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPlayerData.h"
#include "tests/support/SoundGroupLog.h"

// Records the calls the helicopter makes on the level rule.
class RecordingRule : public LevelRulePort {
public:
    void ShowWin() override { calls.push_back("ShowWin"); }
    void OutOfPowers() override { calls.push_back("OutOfPowers"); }
    bool TakeOverVehicle(engine::GameObject*, bool) override { return true; }
    void ShowFail(const std::string& text) override { calls.push_back("ShowFail " + text); }
    void ChangeToWaterCamera() override { calls.push_back("ChangeToWaterCamera"); }
    void BackToNowCamera() override { calls.push_back("BackToNowCamera"); }
    void ChangeCamera() override { calls.push_back("ChangeCamera"); }
    engine::Transform* cameraRig() override { return rig.get(); }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
    std::vector<std::string> calls;
    engine::Handle<engine::Transform> rig;
    static inline RecordingRule* current = nullptr;
};

// Counts the fixed steps its object has seen.
class FixedStepCounter : public engine::MonoBehaviour {
    PR_TYPE(FixedStepCounter, engine::MonoBehaviour)
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class HelicopterFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPlayerData();
        engine::PhysicsSystem::Install(engine::Engine::Get());
        engine::TweenSystem::Install();
        testsupport::SoundGroupLog::Install({"BodyHit", "Explo", "Steam_Loop", "Fire_Loop"});
        for (const char* name : {"LeftVertical", "LeftHorizontal", "Vertical", "Horizontal"}) {
            axes.push_back(std::make_shared<engine::VirtualAxis>(name));
            engine::VirtualJoystick::RegisterVirtualAxis(axes.back());
        }
        jump = std::make_shared<engine::VirtualButton>("Jump");
        engine::VirtualJoystick::RegisterVirtualButton(jump);
        RecordingRule::current = &rule;
        LevelRulePort::Register([]() -> LevelRulePort* { return RecordingRule::current; });
        // The rig shakes the first child of its anchor when the active view allows shakes.
        auto* rig = engine::GameObject::Create("CameraRig");
        follow = rig->AddComponent<SmoothFollow>();
        follow->nowFollowData.useShake = true;
        auto* anchor = engine::GameObject::Create("AnchorPoint");
        anchor->transform()->SetParent(rig->transform(), false);
        engine::GameObject::Create("Lens")->transform()->SetParent(anchor->transform(), false);
        rule.rig = rig->transform();
    }
    void TearDown() override {
        for (auto& a : axes) engine::VirtualJoystick::UnregisterVirtualAxis(a);
        engine::VirtualJoystick::UnregisterVirtualButton(jump);
        LevelRulePort::Register(nullptr);
        RecordingRule::current = nullptr;
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }

    void SetAxis(const std::string& name, float v) {
        for (auto& a : axes)
            if (a->name() == name) a->set_value(v);
    }
    void Lift(float v) { SetAxis("LeftVertical", v); }

    static engine::GameObject* MakeGround() {
        using namespace engine;
        auto* go = GameObject::Create("Ground");
        go->transform()->set_position(Vector3(0, -0.5f, 0));
        go->AddComponent<BoxCollider>()->set_size(Vector3(400, 1, 400));
        return go;
    }

    // A helicopter whose root stands at `at` (landed on the ground: y 0.5). Rotation about the
    // forward and right axes is held, as the templates hold it, unless `freeTurning`.
    Helicopter* MakeHelicopter(const engine::Vector3& at, HelicoperState state = HelicoperState::Land,
                               bool freeTurning = false, const engine::Vector3& euler = {}) {
        using namespace engine;
        root = GameObject::Create("plane1");
        root->SetActive(false);
        root->set_tag("Player");
        root->transform()->set_position(at);
        root->transform()->set_eulerAngles(euler);
        auto* rb = root->AddComponent<Rigidbody>();
        rb->set_mass(1000);
        rb->set_angularDrag(freeTurning ? 0.0f : 5.0f);
        if (!freeTurning)
            rb->set_constraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
        root->AddComponent<BoxCollider>()->set_size(Vector3(2, 1, 4));
        auto* body = GameObject::Create("body");
        body->transform()->SetParent(root->transform(), false);
        auto* centre = GameObject::Create("Center");
        centre->transform()->SetParent(body->transform(), false);
        auto* up = GameObject::Create("Up");
        up->transform()->SetParent(body->transform(), false);
        up->transform()->set_localPosition(Vector3(0, 1.5f, 0));
        upperHull = up->AddComponent<BoxCollider>();
        upperHull->set_size(Vector3(2, 1, 2));
        auto* probe = GameObject::Create("ParkCube");
        probe->transform()->SetParent(root->transform(), false);
        auto* box = probe->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(Vector3(1.6f, 1, 3.8f));
        auto* heli = root->AddComponent<Helicopter>();
        heli->body = body->transform();
        heli->state = state;
        heli->isCanUse = true;
        return heli;
    }
    void Activate() { root->SetActive(true); }
    engine::Rigidbody* Body() const { return root->GetComponent<engine::Rigidbody>(); }

    std::vector<std::shared_ptr<engine::VirtualAxis>> axes;
    std::shared_ptr<engine::VirtualButton> jump;
    RecordingRule rule;
    SmoothFollow* follow = nullptr;
    engine::GameObject* root = nullptr;
    engine::BoxCollider* upperHull = nullptr;
};
