/*
 * Writes two small scene files, loads them by name, and checks that physics objects enter and
 * leave the simulation with their scene. Each load is followed by one frame before its result is
 * checked. An object marked to survive must keep falling after the change.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using physicstest::PhysicsTest;

class PhysicsSceneTest : public PhysicsTest {
protected:
    testsupport::TempDir dir;
    void SetUp() override {
        PhysicsTest::SetUp();
        std::filesystem::create_directories(dir / "Scenes");
        std::ofstream(dir / "Scenes/Yard.json") << R"({"scene": "Yard", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
            {"name": "Crate", "position": [0, 2, 0],
             "components": [{"type": "Rigidbody", "fields": {"mass": 3}}, {"type": "BoxCollider"}]}]})";
        std::ofstream(dir / "Scenes/Empty.json") << R"({"scene": "Empty", "objects": []})";
        // The temporary folder becomes the resource root, so a scene name resolves to its file
        // under Scenes.
        Resources::SetRoots({dir.path()});
        SceneManager::SetBuildList({"Yard", "Empty"});
    }
};

TEST_F(PhysicsSceneTest, SceneObjectsSimulateAndLeaveWithTheirScene) {
    SceneManager::LoadScene("Yard");
    Frames(1);
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_TRUE(crate);
    Simulate(3);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // A survivor keeps its body across the change.
    GameObject* ball = DynamicBox("Survivor", {0, 5, 0});
    DontDestroyOnLoad(ball);
    SceneManager::LoadScene("Empty");
    Frames(1);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    // The ray would meet the 20 m wide ground at x = z = 3 but misses the survivor at x = z = 0,
    // so a miss shows the old ground's collider is gone.
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 10, 3), Vector3(0, -1, 0)));
    Physics::Simulate(0.02f);
    EXPECT_EQ(PhysicsSystem::stats().bodies, 1);
    float y = ball->transform()->position().y;
    Simulate(0.5);
    // Half a second of free fall covers at least 1.2 m, comfortably over the margin.
    EXPECT_LT(ball->transform()->position().y, y - 0.5f);  // nothing to land on now
}
