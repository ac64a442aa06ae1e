#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::kStep;
using physicstest::PhysicsTest;
using physicstest::Steps;

namespace {

constexpr float kRadius = 0.35f;

struct Car {
    GameObject* root = nullptr;
    Rigidbody* rb = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    void Motor(float torque) {
        wheels[2]->set_motorTorque(torque);
        wheels[3]->set_motorTorque(torque);
    }
    void Brake(float torque) {
        for (auto* w : wheels) w->set_brakeTorque(torque);
    }
    void Steer(float degrees) {
        wheels[0]->set_steerAngle(degrees);
        wheels[1]->set_steerAngle(degrees);
    }
    float Speed() const { return rb->velocity().magnitude(); }
};

// A 1200 kg saloon: the body box reaches below the tops of the wheels' travel, so every wheel ray
// starts inside the car's own collider.
Car MakeCar(const Vector3& at, const Quaternion& rotation = Quaternion::identity()) {
    Car car;
    car.root = GameObject::Create("Car");
    car.root->transform()->SetPositionAndRotation(at, rotation);
    car.rb = car.root->AddComponent<Rigidbody>();
    car.rb->set_mass(1200);
    auto* body = car.root->AddComponent<BoxCollider>();
    body->set_center(Vector3(0, 0.5f, 0));
    body->set_size(Vector3(1.8f, 0.8f, 4.2f));
    const Vector3 spots[4] = {{-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(names[i]);
        w->transform()->SetParent(car.root->transform(), false);
        w->transform()->set_localPosition(spots[i]);
        auto* wc = w->AddComponent<WheelCollider>();
        wc->set_radius(kRadius);
        wc->set_suspensionDistance(0.2f);
        car.wheels[i] = wc;
    }
    return car;
}

float Heading(const Car& car) {
    Vector3 f = car.root->transform()->forward();
    return std::atan2(f.x, f.z) * 180 / 3.14159265f;
}

}  // namespace

class WheelColliderTest : public PhysicsTest {};

TEST_F(WheelColliderTest, CarriesTheBodyAtRestWithoutJitter) {
    GameObject* ground = Ground();
    Car car = MakeCar({0, 0.5f, 0});
    Steps(150);
    float sprung = 0;
    for (auto* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        sprung += w->sprungMass();
        EXPECT_NEAR(w->sprungMass(), 300, 1);  // the centre of mass is central
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.force, 300 * 9.81f, 30);
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        // Resting at the middle of the travel: the wheel's centre a radius above the ground.
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, kRadius, 0.01f);
        EXPECT_NEAR(std::fabs(w->rpm()), 0, 0.5f);
    }
    EXPECT_NEAR(sprung, 1200, 1e-2f);
    // Top of the travel 0.3 up the car, half of 0.2 spent: the car's origin 0.15 up.
    EXPECT_NEAR(car.root->transform()->position().y, 0.15f, 0.01f);
    // Still: no creeping, no bobbing.
    Vector3 start = car.root->transform()->position();
    float low = start.y, high = start.y;
    for (int i = 0; i < 100; ++i) {
        Physics::Simulate(kStep);
        float y = car.root->transform()->position().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_LT(high - low, 1e-3f);
    EXPECT_LT((car.root->transform()->position() - start).magnitude(), 5e-3f);
    EXPECT_LT(car.Speed(), 0.01f);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesForward) {
    Ground();
    Car car = MakeCar({0, 0.2f, 0});
    Steps(50);
    car.Motor(400);
    Steps(250);  // five seconds
    Vector3 p = car.root->transform()->position();
    EXPECT_GT(p.z, 15);
    EXPECT_LT(std::fabs(p.x), 0.1f);
    const float v = car.rb->velocity().z;
    EXPECT_GT(v, 5);
    // The driven wheels roll with the ground, a touch faster (they push).
    for (auto* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        float rolling = v / (2 * 3.14159265f * kRadius) * 60;
        EXPECT_NEAR(w->rpm(), rolling, rolling * 0.05f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR((hit.forwardDir - Vector3(0, 0, 1)).magnitude(), 0, 1e-3f);
        EXPECT_NEAR((hit.sidewaysDir - Vector3(1, 0, 0)).magnitude(), 0, 1e-3f);
        EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f);
    }
    // The drawn wheel turns with it.
    Vector3 pos;
    Quaternion before, after;
    car.wheels[0]->GetWorldPose(pos, before);
    Physics::Simulate(kStep);
    car.wheels[0]->GetWorldPose(pos, after);
    EXPECT_GT(Quaternion::Angle(before, after), 1.0f);
    // Reverse torque slows it again.
    car.Motor(-800);
    Steps(50);
    EXPECT_LT(car.rb->velocity().z, v);
}

TEST_F(WheelColliderTest, BrakesHoldTheCarOnASlope) {
    const Quaternion slope = Quaternion::Euler(15, 0, 0);  // downhill towards +z
    GameObject* ground = GameObject::Create("Slope");
    ground->transform()->set_rotation(slope);
    auto* box = ground->AddComponent<BoxCollider>();
    box->set_center(Vector3(0, -0.5f, 0));
    box->set_size(Vector3(100, 1, 100));
    const Vector3 up = slope * Vector3(0, 1, 0);

    Car held = MakeCar(up * 0.3f, slope);
    held.Brake(1500);
    Car free = MakeCar(up * 0.3f + Vector3(6, 0, 0), slope);
    Steps(100);
    Vector3 start = held.root->transform()->position();
    Vector3 freeStart = free.root->transform()->position();
    Steps(250);
    EXPECT_LT((held.root->transform()->position() - start).magnitude(), 0.01f);
    EXPECT_LT(held.Speed(), 0.01f);
    EXPECT_GT((free.root->transform()->position() - freeStart).magnitude(), 5.0f);
    // Letting go of the brake lets it roll.
    held.Brake(0);
    Steps(100);
    EXPECT_GT((held.root->transform()->position() - start).magnitude(), 0.5f);
}

TEST_F(WheelColliderTest, TooMuchTorqueSpinsTheWheels) {
    Ground();
    Car car = MakeCar({0, 0.2f, 0});
    Steps(50);
    car.Motor(5000);  // far past what 300 kg on a tyre can pass on
    Steps(10);
    const float v = car.rb->velocity().z;
    const float rolling = v / (2 * 3.14159265f * kRadius) * 60;
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(car.wheels[2]->rpm(), rolling * 1.5f);
    EXPECT_LT(hit.forwardSlip, -0.2f);  // spinning: negative
    // The free front wheels just roll.
    EXPECT_NEAR(car.wheels[0]->rpm(), rolling, rolling * 0.05f + 1);
    // Spinning tyres grip at the curve's sliding value (0.5 of the rear load): about 2.5 m/s^2.
    EXPECT_GT(v, 1.5f * 10 * kStep);
    EXPECT_LT(v, 4.0f * 10 * kStep);
}

TEST_F(WheelColliderTest, WheelPoseShowsSteering) {
    Ground();
    Car car = MakeCar({0, 0.2f, 0});
    Steps(50);
    car.Steer(30);
    Steps(1);
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    Vector3 forward = rot * Vector3(0, 0, 1);
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * 180 / 3.14159265f, 30, 0.5f);
    EXPECT_NEAR(pos.x, -0.8f, 1e-3f);
    EXPECT_NEAR(pos.z, 1.3f, 1e-3f);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCar) {
    Ground();
    Car car = MakeCar({0, 0.2f, 0});
    Steps(25);
    car.Motor(300);
    car.Steer(20);
    Steps(150);
    // Positive steering turns to the right: the heading swings towards +x.
    EXPECT_GT(Heading(car), 20);
    EXPECT_GT(car.root->transform()->position().x, 1);
    EXPECT_GT(car.root->transform()->up().y, 0.98f);
    car.Steer(-20);
    float heading = Heading(car);
    Steps(150);
    EXPECT_LT(Heading(car), heading - 20);
}

TEST_F(WheelColliderTest, StableAtMotorwaySpeed) {
    Ground({0, -0.5f, 0}, {40, 1, 2000});
    Car car = MakeCar({0, 0.2f, -900});
    Steps(25);
    car.rb->set_velocity(Vector3(0, 0, 33));  // 120 km/h
    car.Motor(250);
    float minSpeed = 1e9f, maxTilt = 0;
    for (int i = 0; i < 250; ++i) {
        // A gentle weave (a third of a degree is a lane change at this speed).
        car.Steer(i < 125 ? 0.3f : -0.3f);
        Physics::Simulate(kStep);
        minSpeed = std::min(minSpeed, car.Speed());
        maxTilt = std::max(maxTilt, Vector3::Angle(car.root->transform()->up(), Vector3(0, 1, 0)));
        for (auto* w : car.wheels) ASSERT_TRUE(w->isGrounded()) << "step " << i;
    }
    EXPECT_GT(minSpeed, 28);
    EXPECT_LT(maxTilt, 5);
    EXPECT_LT(std::fabs(car.root->transform()->position().x), 15);
    // Straight again: settles without wobble.
    car.Steer(0);
    Steps(100);
    EXPECT_LT(std::fabs(car.rb->angularVelocity().y), 0.02f);
    EXPECT_LT(std::fabs(car.rb->velocity().x), 1.0f);
}

TEST_F(WheelColliderTest, BrakingAtTheLimitStopsShorterThanLockingUp) {
    // Each wheel carries about 300 kg: its tyre holds about 300 g r = 1030 N m of brake torque, less
    // on the rear as braking shifts the weight forward (kept small by a low centre of mass).
    struct Case {
        float torque;
        bool locks;
        float minDistance, maxDistance;
    };
    const Case cases[] = {
        {900, false, 32, 42},    // v^2 / 2a with a = 4 * 900 / r / 1200 = 8.6 m/s^2: 36 m
        {5000, true, 55, 75},    // locked: the curve's sliding grip of 0.5: 64 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.torque);
        GameObject* ground = Ground({0, -0.5f, 0}, {40, 1, 400});
        Car car = MakeCar({0, 0.2f, -150});
        car.rb->set_centerOfMass(Vector3(0, -0.1f, 0));  // just above the road
        Steps(25);
        car.rb->set_velocity(Vector3(0, 0, 25));
        Steps(5);
        float start = car.root->transform()->position().z;
        car.Brake(c.torque);
        Steps(3);
        EXPECT_EQ(std::fabs(car.wheels[0]->rpm()) < 1e-3f, c.locks);
        Steps(500);
        EXPECT_LT(car.Speed(), 0.01f);
        float distance = car.root->transform()->position().z - start;
        EXPECT_GT(distance, c.minDistance);
        EXPECT_LT(distance, c.maxDistance);
        EXPECT_LT(std::fabs(car.root->transform()->position().x), 0.2f);
        DestroyImmediate(car.root);
        DestroyImmediate(ground);
    }
}

TEST_F(WheelColliderTest, WheelsIgnoreTriggersAndNeedABody) {
    Ground();
    StaticBox("Zone", {0, 0.5f, 0}, {6, 1, 6}, true);
    Car car = MakeCar({0, 0.3f, 0});
    Steps(100);
    EXPECT_NEAR(car.root->transform()->position().y, 0.15f, 0.01f);

    GameObject* loose = GameObject::Create("Loose");
    loose->transform()->set_position(Vector3(10, 1, 0));
    auto* wheel = loose->AddComponent<WheelCollider>();
    Steps(3);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_EQ(log.Count("WheelCollider needs a Rigidbody on its object or above it"), 1);
    // Given a body, it works.
    loose->AddComponent<Rigidbody>();
    Steps(50);
    EXPECT_TRUE(wheel->isGrounded());
}
