// The physics writes stepped poses back without telling its own change feed: game code's moves
// made after a write-back still reach the simulation, the matrices of what hangs below a
// written-back body follow it, and forces or move targets given at any moment reach the step
// that follows them exactly once.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::kStep;
using physicstest::PhysicsTest;

namespace {

class WriteBackTest : public PhysicsTest {};

TEST_F(WriteBackTest, GameCodeMovesAfterAWriteBackReachTheSimulation) {
    struct Case {
        const char* what;
        // Moves the falling body (under `holder`) to x = 5 after a step wrote it back.
        std::function<void(GameObject* body, GameObject* holder)> move;
    };
    const std::vector<Case> cases = {
        {"the body is placed", [](GameObject* b, GameObject*) { b->transform()->set_position({5, 10, 0}); }},
        {"the body is translated", [](GameObject* b, GameObject*) { b->transform()->Translate({5, 0, 0}, Space::World); }},
        {"the object holding it moves", [](GameObject*, GameObject* h) { h->transform()->Translate({5, 0, 0}); }},
        {"placed through its rigidbody", [](GameObject* b, GameObject*) {
             b->GetComponent<Rigidbody>()->set_position({5, 10, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = GameObject::Create("Holder");
        GameObject* body = DynamicBox("Body", {0, 10, 0});
        body->transform()->SetParent(holder->transform(), true);
        GameObject* child = GameObject::Create("Lamp");
        child->transform()->SetParent(body->transform(), false);
        child->transform()->set_localPosition({0, 2, 0});
        Physics::Simulate(kStep);
        Physics::Simulate(kStep);
        const float fallen = body->transform()->position().y;
        ASSERT_LT(fallen, 10.0f) << "the step wrote the fall back";
        // The child's cached matrix was dropped by the write-back.
        EXPECT_NEAR(child->transform()->localToWorldMatrix().MultiplyPoint(Vector3()).y, fallen + 2, 1e-4f);
        c.move(body, holder);
        const float placed = body->transform()->position().y;
        Physics::Simulate(kStep);
        EXPECT_NEAR(body->transform()->position().x, 5, 1e-4f) << "the simulation kept the move";
        EXPECT_LT(body->transform()->position().y, placed) << "and the body falls on from there";
        EXPECT_NEAR(child->transform()->localToWorldMatrix().MultiplyPoint(Vector3()).x, 5, 1e-4f);
        DestroyImmediate(holder);
    }
}

TEST_F(WriteBackTest, ForcesAndMoveTargetsReachTheNextStepOnceWhenEverTheyAreGiven) {
    struct Case {
        const char* what;
        bool kinematic;
        // Gives the body its push; returns nothing. The body starts at rest at the origin without gravity.
        std::function<void(GameObject*, Rigidbody*)> give;
        float x;  // expected x velocity (dynamic) or position (kinematic) after the next step
    };
    const std::vector<Case> cases = {
        {"an impulse to an awake body", false, [](GameObject*, Rigidbody* rb) { rb->AddForce({2, 0, 0}, ForceMode::VelocityChange); }, 2},
        {"an impulse to a sleeping body", false, [](GameObject*, Rigidbody* rb) {
             rb->Sleep();
             rb->AddForce({2, 0, 0}, ForceMode::VelocityChange);
         }, 2},
        {"two pushes before one step", false, [](GameObject*, Rigidbody* rb) {
             rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
             rb->AddForceAtPosition({1, 0, 0}, rb->worldCenterOfMass(), ForceMode::VelocityChange);
         }, 2},
        {"a push while the object is inactive", false, [](GameObject* go, Rigidbody* rb) {
             go->SetActive(false);
             rb->AddForce({2, 0, 0}, ForceMode::VelocityChange);
             go->SetActive(true);
         }, 2},
        {"a kinematic move target", true, [](GameObject*, Rigidbody* rb) { rb->MovePosition({3, 0, 0}); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = DynamicBox("Body", {0, 0, 0}, {1, 1, 1}, 1, c.kinematic);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->set_useGravity(false);
        Physics::Simulate(kStep);
        c.give(go, rb);
        Physics::Simulate(kStep);
        if (c.kinematic) EXPECT_NEAR(go->transform()->position().x, c.x, 1e-4f);
        else EXPECT_NEAR(rb->velocity().x, c.x, 1e-4f);
        // Given once: the next step adds nothing more.
        Physics::Simulate(kStep);
        if (c.kinematic) EXPECT_NEAR(go->transform()->position().x, c.x, 1e-4f);
        else EXPECT_NEAR(rb->velocity().x, c.x, 1e-4f);
        DestroyImmediate(go);
    }
}

}  // namespace
