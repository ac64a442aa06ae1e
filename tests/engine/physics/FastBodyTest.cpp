// Fast bodies against thin obstacles: at 200 km/h a body covers 1.1 m per 0.02 s step, more than
// a car's body height or a post's width, so without continuous collision it can step past them.
// Hits off the body's middle line count as much as head-on ones.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::PhysicsTest;

class FastBodyTest : public PhysicsTest {};

TEST_F(FastBodyTest, FastBodiesDoNotPassThroughThinObstacles) {
    constexpr float kSpeed = 200 / 3.6f;
    struct Case {
        const char* what;
        Vector3 bodySize;
        float mass;
        Vector3 obstacleSize;
        float offset;  // sideways, from the obstacle's line
    };
    const Case cases[] = {
        {"a car-sized body on a 0.25 m post, off-centre", {1.8f, 0.5f, 4.4f}, 1200, {0.25f, 3, 0.25f}, 0.5f},
        {"a car-sized body on a 0.25 m post at its corner", {1.8f, 0.5f, 4.4f}, 1200, {0.25f, 3, 0.25f}, 0.8f},
        {"a car-sized body on a 0.25 m post, head on", {1.8f, 0.5f, 4.4f}, 1200, {0.25f, 3, 0.25f}, 0},
        {"a thin plate on a thin wall", {1, 1, 0.2f}, 20, {6, 3, 0.1f}, 0},
        {"a small crate on a railing", {0.5f, 0.5f, 0.5f}, 30, {6, 0.3f, 0.15f}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* obstacle = StaticBox("Obstacle", {0, 1, 0}, c.obstacleSize);
        GameObject* mover = DynamicBox("Mover", {c.offset, 1, -6}, c.bodySize, c.mass);
        auto* body = mover->GetComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_velocity({0, 0, kSpeed});
        Simulate(0.5);
        // The body's near face never got past the obstacle's far face.
        const float front = mover->transform()->position().z - c.bodySize.z / 2;
        EXPECT_LT(front, c.obstacleSize.z / 2) << "the body ended at z " << mover->transform()->position().z;
        DestroyImmediate(mover);
        DestroyImmediate(obstacle);
        Simulate(0.05);
    }
}
