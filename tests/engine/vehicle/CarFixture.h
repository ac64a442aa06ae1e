#pragma once
// A flat static ground box and a saloon-sized car built in code, on a headless engine with the
// physics fixed step, the input layers and the recording audio backend. Input goes through the
// joystick layer's own registry, as the on-screen controls feed it.
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/CarController.h"
#include "tests/support/EngineTest.h"

class CarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsSystem::Install(engine::Engine::Get());
        engine::InputSystem::Install();
        engine::AudioSystem::Install(true);
        engine::CarController::audioSourceFactory = nullptr;
        vertical = Axis("Vertical");
        horizontal = Axis("Horizontal");
        jump = Axis("Jump");
        MakeGround();
    }
    void TearDown() override {
        engine::CarController::audioSourceFactory = nullptr;
        EngineTest::TearDown();
    }

    // A fresh world, for tables of cases that each need their own car.
    void Restart() {
        TearDown();
        SetUp();
    }

    std::shared_ptr<engine::VirtualAxis> Axis(const std::string& name) {
        auto a = std::make_shared<engine::VirtualAxis>(name);
        engine::VirtualJoystick::RegisterVirtualAxis(a);
        return a;
    }

    // Flat ground from x -300 to 300 and z -300 to 1100, its top at y = 0, in 200 m tiles (rays
    // against one huge box lose precision).
    void MakeGround() {
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 5; ++z) {
                auto* g = engine::GameObject::Create("Ground");
                g->transform()->set_position(engine::Vector3(x * 200.f, -0.5f, z * 200.f));
                g->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(200, 1, 200));
            }
    }

    // A 1200 kg car, wheelbase 2.6 m, track 1.6 m, facing +z, wheels just touching the ground.
    // `configure` runs before the car's first frame (fields the test wants to set up).
    engine::CarController* MakeCar(const engine::Vector3& at = engine::Vector3(0, 0, 0),
                                   float yawDegrees = 0) {
        using namespace engine;
        auto* root = GameObject::Create("Car");
        root->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yawDegrees, 0));
        auto* rb = root->AddComponent<Rigidbody>();
        rb->set_mass(1200);
        auto* bodyObj = GameObject::Create("Body");
        bodyObj->transform()->SetParent(root->transform(), false);
        bodyObj->transform()->set_localPosition(Vector3(0, 0.85f, 0));
        bodyObj->AddComponent<BoxCollider>()->set_size(Vector3(1.8f, 0.7f, 4.2f));
        rb->set_centerOfMass(Vector3(0, 0.45f, 0));

        auto* car = root->AddComponent<CarController>();
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        Vector3 spots[4] = {{-0.8f, 0.6f, 1.3f}, {0.8f, 0.6f, 1.3f}, {-0.8f, 0.6f, -1.3f}, {0.8f, 0.6f, -1.3f}};
        Handle<WheelCollider>* colliders[4] = {&car->FrontLeftWheelCollider, &car->FrontRightWheelCollider,
                                               &car->RearLeftWheelCollider, &car->RearRightWheelCollider};
        Handle<Transform>* models[4] = {&car->FrontLeftWheelTransform, &car->FrontRightWheelTransform,
                                        &car->RearLeftWheelTransform, &car->RearRightWheelTransform};
        for (int i = 0; i < 4; ++i) {
            auto* w = GameObject::Create(std::string("Wheel") + names[i]);
            w->transform()->SetParent(root->transform(), false);
            w->transform()->set_localPosition(spots[i]);
            auto* wc = w->AddComponent<WheelCollider>();
            wc->set_radius(0.35f);
            wc->set_suspensionDistance(0.25f);
            *colliders[i] = wc;
            auto* model = GameObject::Create(std::string("Model") + names[i]);
            model->transform()->SetParent(root->transform(), false);
            model->transform()->set_localPosition(spots[i]);
            *models[i] = model->transform();
        }
        return car;
    }

    // Seconds of game time at the fixed step of the frame loop.
    void Drive(double seconds) { RunFor(seconds); }

    std::shared_ptr<engine::VirtualAxis> vertical, horizontal, jump;
};
