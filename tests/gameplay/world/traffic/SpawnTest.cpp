// The traffic system's spawn requests, the spawn points' contacts, the recovery pose they move,
// the spawn point layout along the roads and the refusals on broken data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "gameplay/world/ParkTriger.h"
#include "tests/gameplay/world/traffic/TrafficFixture.h"

using namespace engine;

namespace {

class SpawnTest : public TrafficFixture {
protected:
    // Lines of other levels are ignored. The text is matched as a part of the line, so a short
    // word such as "cars" counts each error that contains it.
    int ErrorsContaining(const std::string& text) {
        int n = 0;
        for (const auto& e : log.Lines())
            if (e.level == LogLevel::Error && e.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SpawnTest, SpawnRequestsFollowTheClockTheDrawAndTheCap) {
    EasyTrafficSystem* system = System();
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 40}, {0, 0, 80}});
    CreatCarTrigger* point = Point(system, {0, 0, 0}, road->nodes()[1].get());
    struct Request {
        const char* what;
        double waitUntil;      // virtual time reached before the request
        int draw;
        int destroyFirst;      // live cars destroyed before the request
        int expectLive;
    };
    // waitUntil is a point on the clock and not a pause, so the rows that repeat 1.1 follow each
    // other without waiting: once the first second is over, nothing delays one spawn after
    // another. A row's draw must be above 30, and the live count below 10, for a car to appear.
    const Request requests[] = {
        {"nothing in the first second", 0.5, 99, 0, 0},
        {"a draw of 30 refuses", 1.1, 30, 0, 0},
        {"a draw of 31 spawns", 1.1, 31, 0, 1},
        {"a draw of 0 refuses", 1.1, 0, 0, 1},
        {"second", 1.1, 99, 0, 2}, {"third", 1.1, 50, 0, 3}, {"fourth", 1.1, 99, 0, 4},
        {"fifth", 1.1, 99, 0, 5}, {"sixth", 1.1, 99, 0, 6}, {"seventh", 1.1, 99, 0, 7},
        {"eighth", 1.1, 99, 0, 8}, {"ninth", 1.1, 99, 0, 9}, {"tenth", 1.1, 99, 0, 10},
        {"the cap of 10", 1.1, 99, 0, 10},
        {"a destroyed car is dropped and spawning resumes", 1.1, 99, 1, 10},
        {"two gone, one request: one more", 1.2, 99, 2, 9},
    };
    double now = 0;
    for (const Request& r : requests) {
        SCOPED_TRACE(r.what);
        if (r.waitUntil > now) {
            RunFor(r.waitUntil - now);
            now = r.waitUntil;
        }
        // With one of ten cars destroyed, 9 + 1 brings the count back to 10. With two destroyed it
        // is 8 + 1 = 9, because a request adds at most one car.
        for (int i = 0; i < r.destroyFirst; ++i) Destroy(system->npcList[static_cast<size_t>(i)]->gameObject());
        // The frame lets the destruction take effect, so the handles in the list are already dead
        // when the request is made.
        if (r.destroyFirst) Frames(1);
        draws = {r.draw};
        system->CreatCar(point);
        int live = 0;
        for (auto& car : system->npcList) live += car ? 1 : 0;
        // The live handles and the size of the list are checked separately. If dead entries stayed
        // in the list, the live count would be right but the size too large.
        EXPECT_EQ(live, r.expectLive);
        EXPECT_EQ(system->npcList.size(), static_cast<size_t>(r.expectLive)) << "dead entries are dropped";
    }
    // Spawned cars stand at the point, face along it and drive to its target.
    NpcCar* car = system->npcList.back().get();
    EXPECT_EQ(car->target.get(), road->nodes()[1].get());
    EXPECT_EQ(car->state, NpcCarState::run);
    EXPECT_EQ(car->gameObject()->layer(), LayerMask::NameToLayer("NpcCar"));
}

TEST_F(SpawnTest, PlayerVolumeSpawnsOnlyAtAFreePoint) {
    EasyTrafficSystem* system = System();
    // The system switches itself on only some time after its start, so the test sets the flag
    // directly instead of waiting.
    system->canUse = true;
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 400}});
    CreatCarTrigger* point = Point(system, {0, 0, 200}, road->nodes()[1].get());
    // A traffic car parked in the point (kinematic, so the trigger sees it).
    auto* parked = GameObject::Create("Parked");
    parked->set_layer(LayerMask::NameToLayer("NpcCar"));
    parked->transform()->set_position({0, 0, 200});
    parked->AddComponent<Rigidbody>()->set_isKinematic(true);
    parked->AddComponent<BoxCollider>()->set_size({1.8f, 1.2f, 4});
    // The player starts 300 to the side, so its volume is away from the point while the parked car
    // is being registered.
    GameObject* player = Player({300, 0, 0});
    Frames(3);
    ASSERT_EQ(point->occupyCars.size(), 1u);
    for (int pass = 0; pass < 4; ++pass) {
        // The draws are renewed for each pass and are high enough to allow a spawn, so a refusal
        // cannot be put down to chance.
        draws = {99, 99, 99, 99};
        player->transform()->set_position({0, 0, 200});
        Frames(3);
        player->transform()->set_position({300, 0, 0});
        Frames(3);
    }
    EXPECT_TRUE(system->npcList.empty()) << "an occupied point never spawns";
    // Once the parked car is gone the next entry of the volume spawns.
    Destroy(parked);
    // These frames give the point time to drop the destroyed car from occupyCars. If the player
    // entered sooner, the point could still count as occupied.
    Frames(3);
    EXPECT_TRUE(point->occupyCars.empty());
    draws = {99};
    player->transform()->set_position({0, 0, 200});
    Frames(3);
    ASSERT_EQ(system->npcList.size(), 1u);
    // The spawned car now occupies the point; leaving the volume, it removes itself.
    EXPECT_EQ(point->occupyCars.size(), 1u);
    // The handle is taken while the car exists, so its removal can be seen after the player's
    // volume has moved away.
    Handle<GameObject> spawned = system->npcList[0]->gameObject();
    player->transform()->set_position({300, 0, 0});
    Frames(3);
    EXPECT_FALSE(spawned) << "a car outside the player's volume is gone";
}

TEST_F(SpawnTest, ProbeCrossingAPointMovesTheRecoveryPose) {
    EasyTrafficSystem* system = System();
    Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 40}});
    CreatCarTrigger* point = Point(system, {12, 3, 30}, road->nodes()[1].get());
    // The point is turned by 90 degrees so that the angle copied from it can be told from an
    // unturned one.
    point->transform()->set_eulerAngles({0, 90, 0});
    auto* car = GameObject::Create("Car");
    car->transform()->set_position({100, 0, 0});
    car->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* probe = GameObject::Create(ParkTriger::kProbeName);
    // The probe hangs below the car, so moving the car carries it into the point. Until then it is
    // far off at x = 100 and the default pose has to stay.
    probe->transform()->SetParent(car->transform(), false);
    auto* box = probe->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    Frames(3);
    EXPECT_FLOAT_EQ(system->oldCarPosition.x, -535.71f) << "the default pose stands until a crossing";
    car->transform()->set_position({12, 3, 30});
    Frames(3);
    // The point stands at y = 3 and the recovery position is expected at 4, one unit above it,
    // with x and z unchanged.
    EXPECT_NEAR(Vector3::Distance(system->oldCarPosition, {12, 4, 30}), 0, 1e-4f);
    EXPECT_NEAR(system->oldCarAngle.y, 90, 1e-3f);
}

TEST_F(SpawnTest, BrokenTrafficDataIsNamedOnceAndRefused) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Template>> cars;
        const char* error;
    };
    const Case cases[] = {
        {"no templates", {}, "cars"},
        {"a missing template", {nullptr}, "cars"},
        {"a template without NpcCar", {Template::Parse(R"({"name": "Crate"})", "crate")}, "has no NpcCar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EasyTrafficSystem* system = System();
        system->cars = c.cars;
        system->canUse = true;
        Spline* road = Road("Road", {{0, 0, 0}, {0, 0, 40}});
        CreatCarTrigger* point = Point(system, {0, 0, 0}, road->nodes()[1].get());
        // Both requests get a draw that would allow a spawn, so the broken data is what stops
        // them. Asking twice also shows whether the error is repeated.
        draws = {99, 99};
        system->CreatCar(point);
        system->CreatCar(point);
        Frames(1);
        EXPECT_TRUE(system->npcList.empty());
        EXPECT_GE(ErrorsContaining(c.error), 1);
        // The exact count is asked for in the two rows where the list of templates is empty or
        // holds a null. For the template without NpcCar one error or more will do.
        if (std::string(c.error) == "cars") {
            EXPECT_EQ(ErrorsContaining(c.error), 1) << "named once";
        }
        // No object made from the refused template may remain in the world, whether it was never
        // created or was removed again.
        EXPECT_EQ(GameObject::Find("Crate"), nullptr);
        DestroyImmediate(system->gameObject());
        DestroyImmediate(road->gameObject());
        DestroyImmediate(point->gameObject());
    }
}

TEST_F(SpawnTest, PointsAreLaidAlongEveryRoadAndRoadsSwitchOffAfterStart) {
    EasyTrafficSystem* system = System();
    // The roads and the old point are children of the system, which is where the layout collects
    // its roads and clears earlier points.
    Spline* straight = Road("Straight", {{0, 0, 0}, {0, 0, 15}, {0, 0, 35}}, system->transform());
    Spline* east = Road("East", {{100, 0, 0}, {125, 0, 0}}, system->transform());
    auto pointTemplate = Template::Parse(R"({"name": "CarTriggerPoint", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 3, 6]}},
        {"type": "CreatCarTrigger"}]})", "point");
    Point(system, {0, 0, 0}, nullptr)->transform()->SetParent(system->transform());  // an old one
    system->CreatPoints(pointTemplate);
    Frames(1);
    auto points = system->gameObject()->GetComponentsInChildren<CreatCarTrigger>();
    ASSERT_EQ(system->roads.size(), 2u);
    // Points stand 10 apart and do not pass the end of the road: 35 units hold 0, 10, 20 and 30,
    // and 25 units hold 0, 10 and 20. A fifth point on the first road would be at 40, beyond its
    // end.
    ASSERT_EQ(points.size(), 4u + 3u) << "the old point is gone; 0,10,20,30 and 0,10,20";
    struct Expect { Vector3 at; SplineNode* target; Vector3 forward; };
    // The target is the first node at or after the point. At 10 that is the node at 15, at 20 and
    // 30 it is the one at 35, and at 0 it is the start node itself. The list runs road by road, in
    // the order the points are found.
    const Expect expected[] = {
        {{0, 0, 0}, straight->nodes()[0].get(), {0, 0, 1}},
        {{0, 0, 10}, straight->nodes()[1].get(), {0, 0, 1}},
        {{0, 0, 20}, straight->nodes()[2].get(), {0, 0, 1}},
        {{0, 0, 30}, straight->nodes()[2].get(), {0, 0, 1}},
        {{100, 0, 0}, east->nodes()[0].get(), {1, 0, 0}},
        {{110, 0, 0}, east->nodes()[1].get(), {1, 0, 0}},
        {{120, 0, 0}, east->nodes()[1].get(), {1, 0, 0}},
    };
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i]->gameObject()->name(), "CarTriggerPoint");
        EXPECT_EQ(points[i]->rootSystem.get(), system);
        EXPECT_NEAR(Vector3::Distance(points[i]->transform()->position(), expected[i].at), 0, 0.05f);
        EXPECT_EQ(points[i]->target.get(), expected[i].target);
        EXPECT_NEAR(Vector3::Distance(points[i]->transform()->forward(), expected[i].forward), 0, 1e-3f);
    }
    // The two waits enclose the moment the roads switch off: they are still active after about
    // 0.07 s and inactive after about 0.17 s. Spawning is still off at that time and is found on
    // only after a further second.
    RunFor(0.05);
    EXPECT_TRUE(straight->gameObject()->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(straight->gameObject()->activeSelf());
    EXPECT_FALSE(east->gameObject()->activeSelf());
    EXPECT_FALSE(system->canUse);
    RunFor(1);
    EXPECT_TRUE(system->canUse);
}
