// A traffic car on its own: the pause after a bump and the speed-up after it, the obstacle ray,
// the waypoints, the continuations at a road end (and the ends the data forgot), and the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/gameplay/world/traffic/TrafficFixture.h"

using namespace engine;

namespace {

class NpcCarTest : public TrafficFixture {
protected:
    // A traffic car at `at` facing +z, driving to `target`, with its obstacle ray at its nose.
    NpcCar* Car(const Vector3& at, SplineNode* target) {
        GameObject* go = Instantiate(NpcTemplate(), at, Quaternion::identity());
        auto* car = go->GetComponent<NpcCar>();
        auto* nose = GameObject::Create("Ray");
        nose->transform()->SetParent(go->transform(), false);
        nose->transform()->set_localPosition({0, 0, 2.1f});
        // The fields are filled before any frame runs, so the car has its ray, masks, wheel and
        // target from its first update on. The obstacle test counts on the ray starting 2.1 ahead
        // of the car's origin.
        car->ray = nose->transform();
        car->barrierLayer = LayerMask::GetMask({"Building", "NpcCar"});
        car->groundLayer = LayerMask::GetMask({"Ground", "Road"});
        auto* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(go->transform(), false);
        car->wheels = {wheel->transform()};
        car->target = target;
        return car;
    }
    // The layer decides what the box means to a car: a barrier for its ray, ground to drive on, or
    // neither. The same helper builds the ramp. It has no Rigidbody, so it stays where it is put.
    static GameObject* Wall(const Vector3& at, const Vector3& size, int layer) {
        auto* go = GameObject::Create("Wall");
        go->set_layer(layer);
        go->transform()->set_position(at);
        go->AddComponent<BoxCollider>()->set_size(size);
        return go;
    }
};

}  // namespace

TEST_F(NpcCarTest, BumpPausesFiveSecondsThenSpeedsUpToFiveInFiveThirds) {
    // The target is almost 500 away, so the car does not reach a node during the roughly 7 s of
    // this test and its speed depends on the bump alone.
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 500}, {0, 0, 1000}});
    NpcCar* car = Car({0, 0, 10}, road->nodes()[1].get());
    Frames(2);
    EXPECT_FLOAT_EQ(car->nowSpeed, 5) << "it starts at cruising speed";
    EXPECT_TRUE(car->gameObject()->GetComponent<Rigidbody>()->isKinematic()) << "driven cars are kinematic";
    // A dynamic body runs into its side.
    auto* ball = GameObject::Create("Ball");
    // The car drives on while the ball crosses from the side, so the ball is placed slightly ahead
    // of the car's centre.
    ball->transform()->set_position({3, 0, car->transform()->position().z + 0.2f});
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<BoxCollider>()->set_size({1, 1, 1});
    body->set_velocity({-20, 0, 0});
    // Stepping single frames ends the loop on the frame of the hit, so the waits below are
    // measured from the start of the pause. The limit of 30 frames keeps a miss from looping
    // forever.
    for (int i = 0; i < 30 && car->state == NpcCarState::run; ++i) Frames(1);
    ASSERT_EQ(car->state, NpcCarState::hit);
    // With the ball gone, it cannot bump the car again during the pause.
    Destroy(ball);
    EXPECT_FLOAT_EQ(car->nowSpeed, 0);
    EXPECT_FALSE(car->gameObject()->GetComponent<Rigidbody>()->isKinematic()) << "the physics moves a hit car";
    float z = car->transform()->position().z;
    // The two waits enclose the end of the pause: 4.9 s is still inside it, and 4.9 + 0.15 = 5.05
    // s is past it.
    RunFor(4.9);
    EXPECT_EQ(car->state, NpcCarState::hit);
    EXPECT_FLOAT_EQ(car->nowSpeed, 0);
    EXPECT_NEAR(car->transform()->position().z, z, 0.5f) << "not driven while hit";
    RunFor(0.15);
    EXPECT_EQ(car->state, NpcCarState::run);
    // 3 units/s per second from standstill: below 5 shortly before 5/3 s, at 5 just after.
    RunFor(5.0 / 3 - 0.1);
    EXPECT_LT(car->nowSpeed, 5);
    EXPECT_GT(car->nowSpeed, 4.3f);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(car->nowSpeed, 5);
}

TEST_F(NpcCarTest, ObstacleWithinRayLengthBrakesAtThirty) {
    struct Case { float gap; int layer; bool brakes; };
    const Case cases[] = {
        {0.3f, GameLayers::Building, true},
        {0.45f, GameLayers::NpcCar, true},
        {0.7f, GameLayers::Building, false},
        {0.3f, GameLayers::Ground, false},   // not a barrier layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " layer " << c.layer);
        Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 500}});
        NpcCar* car = Car({0, 0, 0}, road->nodes()[1].get());
        // The wall's near face stands `gap` ahead of the ray origin after this frame's move.
        float nose = 2.1f + 5 / 60.0f;
        GameObject* wall = Wall({0, 0, nose + c.gap + 0.5f}, {4, 4, 1}, c.layer);
        // Exactly one frame may run, since the gap is worked out for a single move. Braking at 30
        // takes off 30/60 = 0.5, so the speed falls from 5 to 4.5.
        Frames(1);
        EXPECT_NEAR(car->nowSpeed, c.brakes ? 5 - 30 / 60.0f : 5, 1e-4f);
        // The objects are removed at once, because the next row builds its car and wall in the
        // same place and a leftover wall would stand in its ray.
        DestroyImmediate(car->gameObject());
        DestroyImmediate(wall);
        DestroyImmediate(road->gameObject());
    }
}

TEST_F(NpcCarTest, MovesOnBelowAHorizontalDistanceOfSix) {
    struct Case { float distance; float height; bool movesOn; };
    // One frame brings the car 0.083 closer, so 6.3 becomes about 6.22 and stays above the limit,
    // while 6.0 becomes about 5.92. With the nodes 40 higher a full 3D distance would be over 40,
    // so moving on shows that height is left out.
    const Case cases[] = {
        {6.3f, 0, false},
        {6.0f, 0, true},      // 6 before the frame, a little under 6 after its move
        {6.0f, 40, true},     // height does not count
        {6.3f, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " / " << c.height);
        Spline* road = Road("Road", {{0, c.height, 100}, {0, c.height, 200}, {0, c.height, 300}});
        NpcCar* car = Car({0, 0, 100 - c.distance}, road->nodes()[0].get());
        // The car looks at a point on its own level, so it drives straight along +z in the raised
        // rows too and covers the same horizontal distance.
        car->transform()->LookAt({0, 0, 100});
        Frames(1);
        EXPECT_EQ(car->target.get(), c.movesOn ? road->nodes()[1].get() : road->nodes()[0].get());
        DestroyImmediate(car->gameObject());
        DestroyImmediate(road->gameObject());
    }
}

TEST_F(NpcCarTest, RoadEndTakesARandomContinuationAndASingleOneAlways) {
    Spline* main = Road("Main", {{0, 0, 0}, {0, 0, 50}});
    Spline* left = Road("Left", {{-10, 0, 60}, {-100, 0, 60}});
    Spline* right = Road("Right", {{10, 0, 60}, {100, 0, 60}});
    SplineNode* end = main->nodes()[1].get();
    auto* info = end->gameObject()->AddComponent<TrafficPointInfo>();
    info->nextSegments = {left->nodes()[0], right->nodes()[0]};
    struct Case { int draw; SplineNode* expected; };
    const Case cases[] = {{0, left->nodes()[0].get()}, {1, right->nodes()[0].get()}, {1, right->nodes()[0].get()},
                          {0, left->nodes()[0].get()}};
    for (const Case& c : cases) {
        // At z = 45 the car is 5 from the end node, inside the arrival distance of 6, so it picks
        // its continuation in its first frame. A new car for each row makes each pick start from
        // the same state.
        NpcCar* car = Car({0, 0, 45}, end);
        draws = {c.draw};
        Frames(1);
        EXPECT_EQ(car->target.get(), c.expected) << c.draw;
        DestroyImmediate(car->gameObject());
    }
    // One continuation: taken every time, whatever the random source gives.
    info->nextSegments = {right->nodes()[0]};
    // The scripted draws are taken away here. The loop repeats 20 times because a pick that
    // depended on chance might go wrong only now and then.
    TrafficRandom::SetSource({});
    for (int i = 0; i < 20; ++i) {
        NpcCar* car = Car({0, 0, 45}, end);
        Frames(1);
        EXPECT_EQ(car->target.get(), right->nodes()[0].get());
        DestroyImmediate(car->gameObject());
    }
}

TEST_F(NpcCarTest, RoadEndsWithoutContinuationStopTheCarWithOneError) {
    struct Case { const char* what; bool info; const char* error; };
    const Case cases[] = {
        {"no TrafficPointInfo", false, "has no TrafficPointInfo"},
        {"an empty nextSegments", true, "has no nextSegments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each row, so the count below belongs to this dead end alone.
        log.Clear();
        Spline* road = Road("DeadEnd", {{0, 0, 0}, {0, 0, 50}});
        if (c.info) road->nodes()[1]->gameObject()->AddComponent<TrafficPointInfo>();
        NpcCar* car = Car({0, 0, 45}, road->nodes()[1].get());
        Frames(1);
        EXPECT_FALSE(car->target);
        Vector3 stood = car->transform()->position();
        // The car goes on updating for 30 frames without a target, so an error written on each
        // frame would push the count far above one.
        Frames(30);
        EXPECT_NEAR(Vector3::Distance(car->transform()->position(), stood), 0, 1e-4f) << "it stays where it is";
        EXPECT_EQ(log.CountContaining(c.error), 1);
        DestroyImmediate(car->gameObject());
        DestroyImmediate(road->gameObject());
    }
}

TEST_F(NpcCarTest, FollowsTheGroundAndSpinsItsWheels) {
    // A ramp rising along +z: ground layer, 20° up.
    auto* ramp = Wall({0, -0.5f, 40}, {20, 1, 100}, GameLayers::Road);
    ramp->transform()->set_eulerAngles({-20, 0, 0});
    // The nodes lie far above the ramp, so the height checked below must come from the ground and
    // not from the target. The car also starts about 6.6 above the surface and has to come down to
    // it.
    Spline* road = Road("Road", {{0, 30, 80}, {0, 60, 160}});
    NpcCar* car = Car({0, 3, 30}, road->nodes()[0].get());
    Frames(120);
    Transform* t = car->transform();
    // On the ramp's top face, up along its normal, never below it.
    Vector3 normal = ramp->transform()->up();
    Vector3 top = ramp->transform()->position() + normal * 0.5f;
    // Projecting onto the normal gives the distance from the top face wherever along the slope the
    // car has got to.
    float height = Vector3::Dot(t->position() - top, normal);
    EXPECT_NEAR(height, 0, 0.05f);
    // A car that stayed upright would score the cosine of 20 degrees, about 0.94, and fail. The
    // bound of 0.995 allows a tilt error of just under 6 degrees.
    EXPECT_GT(Vector3::Dot(t->up(), normal), 0.995f);
    // 120 frames are 2 s, or 10 units at a speed of 5. The factor 0.8 leaves room for the slope,
    // which shortens the way along z.
    EXPECT_GT(t->position().z, 30 + 5 * 2 * 0.8f) << "it drove on";
    Transform* wheel = car->wheels[0].get();
    // A quaternion with w at 1 or -1 is no rotation at all, hence the absolute value.
    EXPECT_LT(std::abs(wheel->localRotation().w), 0.9999f) << "the wheel model turned";
}
