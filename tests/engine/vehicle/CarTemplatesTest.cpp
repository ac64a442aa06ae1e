// The game's own car templates ("Car/car1" ... "Car/car8") on the controller: each one pulls
// away, steers, stops and rests without jitter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "tests/engine/vehicle/CarFixture.h"

using namespace engine;

// Puts each template through one run: settle, rest, accelerate, turn right, brake and rest again.
// The axes from the fixture drive it, and the order matters because each phase starts from the
// motion the last one left. Rest means moving less than 0.001 over two seconds.
TEST_F(CarTest, EveryCarTemplateDrives) {
    for (int n = 1; n <= 8; ++n) {
        std::string path = "Car/car" + std::to_string(n);
        SCOPED_TRACE(path);
        // A new world removes the previous car and replaces the axes, so no input carries over.
        Restart();
        auto t = Resources::Load<Template>(path);
        ASSERT_TRUE(t) << "missing template";
        // Starting near the low z end of the ground leaves a long run ahead.
        GameObject* go = Instantiate(t, Vector3(0, 0.05f, -250), Quaternion::identity());
        ASSERT_TRUE(go);
        auto* car = go->GetComponent<CarController>();
        ASSERT_TRUE(car);
        for (auto* w : car->wheels()) ASSERT_TRUE(w) << "wheel references resolve";
        car->maxspeed = 60;
        car->steerAngle = 35;

        Drive(1.5);
        Vector3 p0 = go->transform()->position();
        Drive(2);
        EXPECT_LT(Vector3::Distance(go->transform()->position(), p0), 0.001f) << "rests";
        for (auto* w : car->wheels()) EXPECT_TRUE(w->isGrounded());

        vertical->set_value(1);
        Drive(8);
        EXPECT_GT(car->speed, 40) << "pulls away";
        EXPECT_LE(car->speed, 61);
        horizontal->set_value(1);
        Drive(1.5);
        Vector3 f = go->transform()->forward();
        // The heading is measured from +z towards +x; 0.2 rad is about 11 degrees.
        EXPECT_GT(std::atan2(f.x, f.z), 0.2f) << "turns right";
        EXPECT_GT(go->transform()->up().y, 0.95f) << "stays on its wheels";
        horizontal->set_value(0);
        vertical->set_value(-1);
        // Stop pulling back once nearly still, since holding it longer would start reversing.
        for (int i = 0; i < 60 * 5 && car->forwardSpeed > 0.5f; ++i) Frames(1);
        EXPECT_LT(car->forwardSpeed, 0.5f) << "stops";
        vertical->set_value(0);
        Drive(1.5);
        Vector3 p1 = go->transform()->position();
        Drive(2);
        EXPECT_LT(Vector3::Distance(go->transform()->position(), p1), 0.001f) << "rests after driving";
    }
}
