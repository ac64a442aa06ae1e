#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::ContactRecorder;
using physicstest::kStep;
using physicstest::PhysicsTest;
using physicstest::Steps;

namespace {
GameObject* Ball(const std::string& name, const Vector3& at, float radius = 0.5f) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_position(at);
    g->AddComponent<SphereCollider>()->set_radius(radius);
    g->AddComponent<Rigidbody>();
    return g;
}
}  // namespace

class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, LandingReportsContactsAndImpactSpeed) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    GameObject* ball = Ball("Ball", {0.2f, 5.5f, -0.3f});
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    Steps(150);
    ASSERT_EQ(ballLog->Count("CollisionEnter"), 1);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(ballLog->events.front(), "CollisionEnter Ground");
    EXPECT_GT(ballLog->Count("CollisionStay"), 5);
    EXPECT_EQ(ballLog->Count("CollisionExit"), 0);

    // A 5 m fall lands at about sqrt(2 g h) = 9.9 m/s; relative velocity is the other's minus own.
    const Collision& hit = ballLog->collisions.front();
    EXPECT_NEAR(hit.relativeVelocity.y, 9.9f, 0.4f);
    EXPECT_NEAR(hit.relativeVelocity.x, 0, 1e-3f);
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, ground->transform());
    ASSERT_GE(hit.contactCount(), 1);
    const ContactPoint& cp = hit.GetContact(0);
    EXPECT_NEAR((cp.normal - Vector3(0, 1, 0)).magnitude(), 0, 1e-3f);  // towards the ball
    EXPECT_NEAR(cp.point.x, 0.2f, 0.05f);
    EXPECT_NEAR(cp.point.y, 0, 0.2f);
    EXPECT_EQ(cp.thisCollider, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(cp.otherCollider, ground->GetComponent<BoxCollider>());
    EXPECT_GT(hit.impulse.y, 1.0f);  // it took a push to stop a falling kilogram

    // The ground sees the same touch from its side.
    const Collision& seen = groundLog->collisions.front();
    EXPECT_EQ(seen.gameObject, ball);
    EXPECT_EQ(seen.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR((seen.GetContact(0).normal - Vector3(0, -1, 0)).magnitude(), 0, 1e-3f);
    EXPECT_EQ(seen.GetContact(0).thisCollider, ground->GetComponent<BoxCollider>());
}

TEST_F(CollisionTest, BouncingOffExitsAndEntersAgain) {
    Ground();
    GameObject* ball = Ball("Ball", {0, 3, 0});
    PhysicMaterial rubber;
    rubber.bounciness = 1;
    rubber.bounceCombine = PhysicMaterialCombine::Maximum;
    ball->GetComponent<SphereCollider>()->set_material(rubber);
    auto* log = ball->AddComponent<ContactRecorder>();
    Steps(200);
    auto changes = log->Changes();
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[0], "CollisionEnter Ground");
    EXPECT_EQ(changes[1], "CollisionExit Ground");
    EXPECT_EQ(changes[2], "CollisionEnter Ground");
}

TEST_F(CollisionTest, CompoundPartsReportAsThemselvesToTheBodysObject) {
    GameObject* wall = StaticBox("Wall", {5, 0, 0}, {1, 4, 4});
    auto* wallLog = wall->AddComponent<ContactRecorder>();
    GameObject* car = GameObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody>();
    rb->set_useGravity(false);
    car->AddComponent<BoxCollider>();
    auto* carLog = car->AddComponent<ContactRecorder>();
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->transform()->SetParent(car->transform(), false);
    bumper->transform()->set_localPosition(Vector3(1, 0, 0));
    auto* bumperBox = bumper->AddComponent<BoxCollider>();
    bumperBox->set_size(Vector3(0.5f, 0.5f, 0.5f));
    auto* bumperLog = bumper->AddComponent<ContactRecorder>();
    rb->set_velocity(Vector3(4, 0, 0));
    Steps(60);
    ASSERT_EQ(wallLog->Count("CollisionEnter"), 1);
    const Collision& w = wallLog->collisions.front();
    EXPECT_EQ(w.collider, bumperBox);
    EXPECT_EQ(w.gameObject, bumper);
    EXPECT_EQ(w.rigidbody, rb);
    EXPECT_EQ(w.transform, car->transform());
    EXPECT_NEAR(w.relativeVelocity.x, 4, 0.1f);
    ASSERT_EQ(carLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(carLog->collisions.front().GetContact(0).thisCollider, bumperBox);
    EXPECT_EQ(carLog->collisions.front().collider, wall->GetComponent<BoxCollider>());
    // A body's collisions go to the body's object, once, however many parts touch.
    EXPECT_EQ(bumperLog->Count("Collision"), 0);
}

TEST_F(CollisionTest, KinematicBodiesCollideOnlyWithDynamicOnes) {
    Ground();
    GameObject* lift = DynamicBox("Lift", {0, 0.25f, 0}, {2, 0.5f, 2}, 1, true);  // resting in the ground's top
    auto* liftLog = lift->AddComponent<ContactRecorder>();
    GameObject* crate = DynamicBox("Crate", {0, 1.2f, 0});
    Steps(50);
    EXPECT_EQ(liftLog->Changes(), (std::vector<std::string>{"CollisionEnter Crate"}));
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);
}

TEST_F(CollisionTest, ExitAtOnceWhenTheOtherSideGoes) {
    GameObject* floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = DynamicBox("Crate", {0, 0.5f, 0});
    auto* log = crate->AddComponent<ContactRecorder>();
    Steps(10);
    ASSERT_EQ(log->Changes(), (std::vector<std::string>{"CollisionEnter Floor"}));
    DestroyImmediate(floor);
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor"}));
    // And it falls, awake.
    Steps(10);
    EXPECT_LT(crate->transform()->position().y, 0.3f);
}

TEST_F(CollisionTest, RestingContactCarriesTheWeight) {
    Ground();
    GameObject* crate = DynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    auto* log = crate->AddComponent<ContactRecorder>();
    Steps(20);
    ASSERT_GT(log->Count("CollisionStay"), 0);
    // Each step the ground gives the impulse that holds m g for the step.
    EXPECT_NEAR(log->lastStay.impulse.y, 10 * 9.81f * kStep, 0.2f);
    EXPECT_NEAR(log->lastStay.relativeVelocity.magnitude(), 0, 0.05f);
}

// One collision's callback switches off a part that another collision of the same step touches
// with: that touch is held back a step and then reported without the part.
TEST_F(CollisionTest, CallbackDisablingAPartTouchingElsewhereIsSafe) {
    // Two slabs side by side, made before the car so the left one's collision goes out first.
    GameObject* left = StaticBox("Left", {-5, -0.5f, 0}, {10, 1, 10});
    GameObject* right = StaticBox("Right", {5, -0.5f, 0}, {10, 1, 10});
    auto* leftLog = left->AddComponent<ContactRecorder>();
    auto* rightLog = right->AddComponent<ContactRecorder>();
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position(Vector3(0, 0.3f, 0));
    car->AddComponent<Rigidbody>();
    // A wide part across both slabs and a small one over the right slab only, level with it.
    auto addPart = [&](const char* name, float x, float width) {
        GameObject* part = GameObject::Create(name);
        part->transform()->SetParent(car->transform(), false);
        part->transform()->set_localPosition(Vector3(x, 0, 0));
        auto* box = part->AddComponent<BoxCollider>();
        box->set_size(Vector3(width, 0.5f, 1));
        return box;
    };
    BoxCollider* wide = addPart("Wide", 0, 4);
    BoxCollider* corner = addPart("Corner", 1.5f, 1);
    leftLog->reactTo = "CollisionEnter";
    leftLog->reaction = [corner](Collider*) { corner->set_enabled(false); };
    Steps(30);

    EXPECT_EQ(leftLog->Count("CollisionEnter"), 1);
    ASSERT_EQ(rightLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(rightLog->Count("CollisionExit"), 0);
    const Collision& hit = rightLog->collisions.front();
    ASSERT_GT(hit.contactCount(), 0);
    for (int i = 0; i < hit.contactCount(); ++i) {
        EXPECT_EQ(hit.GetContact(i).thisCollider, right->GetComponent<BoxCollider>());
        EXPECT_EQ(hit.GetContact(i).otherCollider, wide);
    }
    EXPECT_FALSE(corner->enabled());
}

// More touching pairs than the simulation keeps ready in its pools: the rest come from the heap,
// so every box still lands and rests on the ground, and the last one made still reports.
TEST_F(CollisionTest, MoreTouchesThanThePoolsHoldStillRestAndReport) {
    Ground({0, -0.5f, 0}, {200, 1, 200});
    constexpr int kSide = 33;  // 1,089 boxes, each its own pair with the ground
    GameObject* last = nullptr;
    for (int i = 0; i < kSide * kSide; ++i)
        last = DynamicBox("Box", {(i % kSide) * 1.5f - 25, 0.6f, (i / kSide) * 1.5f - 25}, {1, 1, 1});
    auto* log = last->AddComponent<ContactRecorder>();
    Steps(30);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_NEAR(last->transform()->position().y, 0.5f, 0.05f);
}
