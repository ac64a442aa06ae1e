/*
 * Puts grounds, boxes, balls and compound bodies on numbered layers, switches layer pairs off in
 * the static collision matrix, and steps the simulation to see what still touches. Solid pairs are
 * judged by where a body ends up, trigger pairs by the recorded events. The last test covers the
 * lookup between layer names, numbers and bit masks, which needs no simulation.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::ContactRecorder;
using physicstest::PhysicsTest;

class LayerTest : public PhysicsTest {};

TEST_F(LayerTest, TheCollisionMatrixLetsLayersPassThrough) {
    GameObject* ground = Ground();
    ground->set_layer(8);
    GameObject* ghost = DynamicBox("Ghost", {-2, 2, 0});
    ghost->set_layer(9);
    GameObject* crate = DynamicBox("Crate", {2, 2, 0});
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_EQ(Physics::GetLayerCollisionMask(9) & (1 << 8), 0);
    // The crate was given no layer, so it counts as layer 0; this bit must stay set for layer 9
    // when only layer 8 is cleared.
    EXPECT_NE(Physics::GetLayerCollisionMask(9) & (1 << 0), 0);
    Simulate(1.5);
    // Free fall from y = 2 covers about 11 m in 1.5 s, so a box that passes through ends near -9,
    // well clear of the limit.
    EXPECT_LT(ghost->transform()->position().y, -2);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // Colliding again: a new ghost lands.
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    GameObject* second = DynamicBox("Second", {0, 2, 0});
    second->set_layer(9);
    Simulate(1.5);
    EXPECT_NEAR(second->transform()->position().y, 0.5f, 0.02f);
    // The last layer too.
    GameObject* last = DynamicBox("Last", {4, 2, 0});
    last->set_layer(31);
    Physics::IgnoreLayerCollision(31, 8);
    Simulate(1.5);
    EXPECT_LT(last->transform()->position().y, -2);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 31));
    // Out of range layers change nothing.
    Physics::IgnoreLayerCollision(-1, 40);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 40));
}

TEST_F(LayerTest, TriggersFollowTheMatrix) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->set_layer(10);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->set_radius(0.25f);
    // Without gravity the ball stays at the zone's centre, so an empty log can only come from the
    // ignored pair, not from a missed overlap.
    ball->AddComponent<Rigidbody>()->set_useGravity(false);
    Physics::IgnoreLayerCollision(10, 0);
    for (int i = 0; i < 5; ++i) Physics::Simulate(0.02f);
    EXPECT_TRUE(zoneLog->events.empty());
    // Moving the ball to another layer brings it in.
    ball->set_layer(3);
    for (int i = 0; i < 5; ++i) Physics::Simulate(0.02f);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Ball"}));
}

TEST_F(LayerTest, EachPartOfABodyCollidesByItsOwnLayer) {
    GameObject* ground = Ground();
    ground->set_layer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // A body whose lower part passes through the ground and whose upper part does not.
    GameObject* body = DynamicBox("Body", {0, 3, 0});
    GameObject* keel = GameObject::Create("Keel");
    keel->transform()->SetParent(body->transform(), false);
    keel->transform()->set_localPosition(Vector3(0, -1, 0));
    // The keel has no Rigidbody, so its box joins the parent's body. If it touched the ground, its
    // underside 1.5 m below the body's centre would hold the body at y = 1.5 instead of 0.5.
    keel->AddComponent<BoxCollider>();
    keel->set_layer(9);
    Simulate(3);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(LayerTest, LayerNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    LayerMask::SetLayerName(8, "Car");
    LayerMask::SetLayerName(40, "Nowhere");
    EXPECT_EQ(LayerMask::NameToLayer("Car"), 8);
    // The unknown name adds no bit and leaves the others intact: 256 for Car plus 16 for Water.
    EXPECT_EQ(LayerMask::GetMask({"Car", "Water", "Nope"}), (1 << 8) | (1 << 4));
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
}
