#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::kStep;
using physicstest::PhysicsTest;

namespace {

// Logs its FixedUpdate and Update calls and the physics callbacks between them.
class StepOrderProbe : public MonoBehaviour {
    PR_TYPE(StepOrderProbe, MonoBehaviour)
public:
    std::vector<std::string>* log = nullptr;
    std::vector<float> fixedHeights;
    void FixedUpdate() override {
        log->push_back("FixedUpdate");
        fixedHeights.push_back(transform()->position().y);
    }
    void Update() override { log->push_back("Update"); }
    void OnTriggerEnter(Collider*) override { log->push_back("TriggerEnter"); }
};

}  // namespace

PR_REGISTER(StepOrderProbe) {}

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityAtTheFixedStep) {
    GameObject* box = DynamicBox("Box", {0, 100, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    Simulate(1.0);
    const int steps = PhysicsSystem::stats().steps;
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep * steps, 1e-3f);
    // Semi-implicit Euler: each step moves by the velocity it ends with.
    float drop = 9.81f * kStep * kStep * steps * (steps + 1) / 2;
    EXPECT_NEAR(box->transform()->position().y, 100 - drop, 1e-3f);
    EXPECT_NEAR(box->transform()->position().x, 0, 1e-6f);
}

TEST_F(RigidbodyTest, ComesToRestOnTheGroundAndSleeps) {
    Ground();
    GameObject* box = DynamicBox("Box", {0, 3, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    Simulate(6.0);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
    EXPECT_TRUE(rb->IsSleeping());
    // A push wakes it.
    rb->AddForce(Vector3(0, 0, 50), ForceMode::Impulse);
    Physics::Simulate(kStep);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(rb->velocity().z, 1.0f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    GameObject* box = DynamicBox("Box", {0, 10, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    Physics::Simulate(kStep);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    float y = box->transform()->position().y;
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    EXPECT_FLOAT_EQ(box->transform()->position().y, y);  // asleep in mid-air stays put
    rb->WakeUp();
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    EXPECT_LT(box->transform()->position().y, y - 0.1f);
}

struct ForceCase {
    ForceMode mode;
    float linear;   // velocity after one step from (4, 0, 0) on 2 kg
    float angular;  // angular velocity after one step from (0, 4, 0) on inertia 2
};

TEST_F(RigidbodyTest, ForceModes) {
    const ForceCase cases[] = {
        {ForceMode::Force, 4.0f / 2 * kStep, 4.0f / 2 * kStep},
        {ForceMode::Acceleration, 4 * kStep, 4 * kStep},
        {ForceMode::Impulse, 4.0f / 2, 4.0f / 2},
        {ForceMode::VelocityChange, 4, 4},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* box = DynamicBox("Box", {0, 0, 0}, {1, 1, 1}, 2);
        auto* rb = box->GetComponent<Rigidbody>();
        rb->set_useGravity(false);
        rb->set_angularDrag(0);
        rb->set_inertiaTensor(Vector3(2, 2, 2));
        rb->AddForce(Vector3(4, 0, 0), c.mode);
        rb->AddTorque(Vector3(0, 4, 0), c.mode);
        // Nothing moves before the step.
        EXPECT_FLOAT_EQ(rb->velocity().x, 0);
        Physics::Simulate(kStep);
        EXPECT_NEAR(rb->velocity().x, c.linear, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().y, c.angular, 1e-4f);
        // Forces last one step only.
        Physics::Simulate(kStep);
        EXPECT_NEAR(rb->velocity().x, c.linear, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().y, c.angular, 1e-4f);
        DestroyImmediate(box);
    }
}

TEST_F(RigidbodyTest, RelativeForcesFollowTheBodysRotation) {
    GameObject* box = DynamicBox("Box", {0, 0, 0});
    box->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // forward is world +x
    auto* rb = box->GetComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->AddRelativeForce(Vector3(0, 0, 3), ForceMode::VelocityChange);
    Physics::Simulate(kStep);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
}

TEST_F(RigidbodyTest, ForceAtPositionTurnsAboutTheCentreOfMass) {
    GameObject* box = DynamicBox("Box", {0, 0, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->set_useGravity(false);
    // At the centre: no turn.
    rb->AddForceAtPosition(Vector3(0, 0, 1), rb->worldCenterOfMass(), ForceMode::Impulse);
    Physics::Simulate(kStep);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-5f);
    // To the right of it, pushed forward: turns about +y (right-hand rule on the numbers).
    rb->AddForceAtPosition(Vector3(0, 0, 1), rb->worldCenterOfMass() + Vector3(0.5f, 0, 0), ForceMode::Impulse);
    Physics::Simulate(kStep);
    EXPECT_LT(rb->angularVelocity().y, -0.1f);
    // The point velocity adds the turn to the body's velocity.
    Vector3 c = rb->worldCenterOfMass();
    Vector3 expected = rb->velocity() + Vector3::Cross(rb->angularVelocity(), Vector3(1, 0, 0));
    Vector3 got = rb->GetPointVelocity(c + Vector3(1, 0, 0));
    EXPECT_NEAR((got - expected).magnitude(), 0, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersUnlessSet) {
    GameObject* root = GameObject::Create("Body");
    root->transform()->set_position(Vector3(10, 0, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->set_useGravity(false);
    root->AddComponent<BoxCollider>();
    GameObject* child = GameObject::Create("Far");
    child->transform()->SetParent(root->transform(), false);
    child->transform()->set_localPosition(Vector3(2, 0, 0));
    child->AddComponent<BoxCollider>();
    EXPECT_NEAR((rb->centerOfMass() - Vector3(1, 0, 0)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((rb->worldCenterOfMass() - Vector3(11, 0, 0)).magnitude(), 0, 1e-4f);
    // Equal halves 2 m apart: the parallel axes dominate the turn about y.
    EXPECT_GT(rb->inertiaTensor().y, rb->inertiaTensor().x * 2);

    rb->set_centerOfMass(Vector3(0, -1, 0));
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, -1, 0));
    EXPECT_NEAR((rb->worldCenterOfMass() - Vector3(10, -1, 0)).magnitude(), 0, 1e-4f);
    // Moving the centre of mass does not move the body.
    Physics::Simulate(kStep);
    EXPECT_NEAR((root->transform()->position() - Vector3(10, 0, 0)).magnitude(), 0, 1e-4f);
    rb->ResetCenterOfMass();
    EXPECT_NEAR((rb->centerOfMass() - Vector3(1, 0, 0)).magnitude(), 0, 1e-4f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    GameObject* box = DynamicBox("Box", {0, 5, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    rb->AddTorque(Vector3(0, 5, 0), ForceMode::VelocityChange);
    Simulate(0.5);
    EXPECT_NEAR(box->transform()->position().y, 5, 1e-4f);
    EXPECT_GT(box->transform()->position().x, 0.3f);
    EXPECT_NEAR(Quaternion::Angle(box->transform()->rotation(), Quaternion::identity()), 0, 1e-3f);
}

TEST_F(RigidbodyTest, UseGravityAndDrag) {
    GameObject* floating = DynamicBox("Floating", {0, 5, 0});
    floating->GetComponent<Rigidbody>()->set_useGravity(false);
    GameObject* slowed = DynamicBox("Slowed", {5, 5, 0});
    auto* rb = slowed->GetComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_drag(1);
    rb->set_velocity(Vector3(10, 0, 0));
    Simulate(1.0);
    EXPECT_NEAR(floating->transform()->position().y, 5, 1e-5f);
    // About e^-1 of the speed is left after a second of drag 1.
    EXPECT_NEAR(rb->velocity().x, 10 * std::exp(-1.0f), 0.2f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPush) {
    Ground();
    GameObject* pusher = DynamicBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, 1, true);
    GameObject* crate = DynamicBox("Crate", {0, 0.5f, 0});
    auto* kin = pusher->GetComponent<Rigidbody>();
    Simulate(0.5);
    // Gravity does not move it.
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f);
    // MovePosition slides it over a step and pushes the crate out of the way.
    for (int i = 0; i < 100; ++i) {
        kin->MovePosition(kin->position() + Vector3(0.03f, 0, 0));
        Physics::Simulate(kStep);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_GT(crate->transform()->position().x, 1.4f);
    // Placing it through the transform moves its collider at once (queries see it before a step).
    pusher->transform()->set_position(Vector3(20, 0.5f, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(20, 10, 0), Vector3(0, -1, 0), &hit));
    EXPECT_EQ(hit.collider->gameObject(), pusher);
    EXPECT_EQ(hit.rigidbody, kin);
}

// Switching a body between kinematic and dynamic pairs it with the still world afresh each time
// (a kinematic body meets no still collider, a dynamic one rests on the ground), while the rest of
// the world keeps its entries.
TEST_F(RigidbodyTest, SwitchingKinematicPairsTheBodyWithTheGroundAfresh) {
    Ground();
    for (int i = 0; i < 20; ++i) StaticBox("Post" + std::to_string(i), {10.0f + 2 * i, 1, 10});
    GameObject* box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1}, 1, true);
    auto* rb = box->GetComponent<Rigidbody>();
    Simulate(0.5);
    EXPECT_NEAR(box->transform()->position().y, 3, 1e-5f);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rb->set_isKinematic(false);
        Simulate(3.0);
        EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);  // on the ground, not through it
        rb->set_isKinematic(true);
        box->transform()->set_position(Vector3(0, 3, 0));
        Simulate(0.5);
        EXPECT_NEAR(box->transform()->position().y, 3, 1e-5f);
    }
    // A post is still found where it stands.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 10, 10), Vector3(0, -1, 0), &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Post0");
}

TEST_F(RigidbodyTest, PlacingADynamicBodyKeepsItsVelocity) {
    GameObject* box = DynamicBox("Box", {0, 0, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_velocity(Vector3(0, 0, 2));
    Physics::Simulate(kStep);
    box->transform()->set_position(Vector3(50, 0, 0));
    Physics::Simulate(kStep);
    EXPECT_NEAR(box->transform()->position().x, 50, 1e-4f);
    EXPECT_NEAR(box->transform()->position().z, 2 * kStep, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 2, 1e-4f);
}

TEST_F(RigidbodyTest, FixedUpdateRunsBeforeEachStepAndCallbacksAfterIt) {
    std::vector<std::string> log;
    StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->set_position(Vector3(0, 1.5f, 0));
    ball->AddComponent<SphereCollider>()->set_radius(0.25f);
    ball->AddComponent<Rigidbody>();
    auto* probe = ball->AddComponent<StepOrderProbe>();
    probe->log = &log;
    Simulate(0.1);
    // The first FixedUpdate sees the start pose; each later one the pose after one more step.
    ASSERT_GE(probe->fixedHeights.size(), 3u);
    EXPECT_FLOAT_EQ(probe->fixedHeights[0], 1.5f);
    EXPECT_LT(probe->fixedHeights[1], probe->fixedHeights[0]);
    EXPECT_LT(probe->fixedHeights[2], probe->fixedHeights[1]);
    // The trigger callback of a step comes after that step's FixedUpdate and before Update.
    auto it = std::find(log.begin(), log.end(), "TriggerEnter");
    ASSERT_NE(it, log.end());
    ASSERT_NE(it, log.begin());
    EXPECT_EQ(*(it - 1), "FixedUpdate");
    ASSERT_NE(it + 1, log.end());
    EXPECT_EQ(*(it + 1), "Update");
}

TEST_F(RigidbodyTest, DestroyingRemovesTheBodyAtTheEndOfTheFrame) {
    Ground();
    GameObject* box = DynamicBox("Box", {0, 5, 0});
    Frames(1);
    Destroy(box);
    RaycastHit hit;
    // Still there until the frame ends.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), &hit));
    EXPECT_EQ(hit.collider->gameObject(), box);
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
    Physics::Simulate(kStep);
    EXPECT_EQ(PhysicsSystem::stats().bodies, 1);
}
