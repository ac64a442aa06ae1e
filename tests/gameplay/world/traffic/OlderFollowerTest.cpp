// The older follower: road points remove themselves at start, so a car given one turns toward it
// in its first frame only and keeps that heading, driven at 10 units a second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/world/AICar.h"
#include "gameplay/world/RoadPoint.h"
#include "tests/gameplay/world/traffic/TrafficFixture.h"

using namespace engine;

namespace {

class OlderFollowerTest : public TrafficFixture {
protected:
    static RoadPoint* MakePoint(const std::string& name, const Vector3& at) {
        auto* go = GameObject::Create(name);
        go->transform()->set_position(at);
        go->AddComponent<SphereCollider>()->set_isTrigger(true);
        return go->AddComponent<RoadPoint>();
    }
};

}  // namespace

TEST_F(OlderFollowerTest, RoadPointsGoAtStartAndTheCarKeepsItsHeading) {
    RoadPoint* far = MakePoint("Far", {100, 0, 100});
    RoadPoint* first = MakePoint("First", {50, 0, 0});
    first->next = far;
    // The handles are taken before the first frame because both points remove themselves in it,
    // and the raw pointers are not to be used after that.
    Handle<GameObject> firstGo = first->gameObject(), farGo = far->gameObject();
    auto* go = GameObject::Create("AICar");
    auto* body = go->AddComponent<Rigidbody>();
    // Without gravity, the downward speed checked at the end must come from the car's own script.
    body->set_useGravity(false);
    body->set_mass(1500);
    go->AddComponent<BoxCollider>()->set_size({2, 1, 4});
    auto* car = go->AddComponent<AICar>();
    car->point = first;
    Frames(1);
    // The point lies at +x, 90 degrees from the starting heading, so the turn is cut off by its
    // limit: 100/60, about 1.67 degrees in one frame.
    float yaw = go->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 0.5f) << "it turned toward the point in its first frame";
    EXPECT_LE(yaw, 100 / 60.0f + 1e-3f) << "at most 100 degrees a second";
    EXPECT_FALSE(firstGo);
    EXPECT_FALSE(farGo);
    // If the car were still steering, a second at 100 degrees would bring it all the way round to
    // 90.
    RunFor(1);
    EXPECT_NEAR(go->transform()->eulerAngles().y, yaw, 1e-3f) << "its points are gone: the heading stays";
    Vector3 v = body->velocity();
    EXPECT_NEAR(std::hypot(v.x, v.z), 10, 0.05f) << "driven forward at 10";
    EXPECT_LT(v.y, 0) << "pressed down";
}

TEST_F(OlderFollowerTest, APointWithoutNextTakesOverTheOneItTouches) {
    RoadPoint* a = MakePoint("A", {0, 0, 0});
    RoadPoint* b = MakePoint("B", {1, 0, 0});
    RoadPoint* c = MakePoint("C", {9, 0, 0});
    b->next = c;
    // The handler is called directly and no frame is run, since the points would remove themselves
    // at start.
    a->OnTriggerEnter(b->gameObject()->GetComponent<Collider>());
    EXPECT_EQ(a->next.get(), c);
    EXPECT_TRUE(b->gameObject()->IsDestroyRequested());
    // One that already has a next keeps it.
    RoadPoint* d = MakePoint("D", {3, 0, 0});
    d->next = a;
    // Taking over d's next would make point a its own successor, so the check on c also rules out
    // a loop.
    a->OnTriggerEnter(d->gameObject()->GetComponent<Collider>());
    EXPECT_EQ(a->next.get(), c);
    EXPECT_FALSE(d->gameObject()->IsDestroyRequested());
}
