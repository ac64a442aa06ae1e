// Timed parking zones: the probe count of the centre trigger, the hold time with its speed and
// flight-state conditions, the progress display, and the step that waits for a car zone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "gameplay/level/ParkCarNode.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/world/ParkArea.h"
#include "gameplay/world/ParkCarArea.h"
#include "gameplay/world/ParkInfo.h"
#include "gameplay/world/ParkTriger.h"
#include "tests/gameplay/world/zones/ZoneFixture.h"

using namespace engine;

// ParkOK is registered under the exact name of the message that a zone sends when its hold is
// complete. The counter sits on the zone's own object to receive it.
PR_REGISTER(ParkOkCounter) {
    type.Method("ParkOK", &ParkOkCounter::ParkOK);
}

// Base for the zone tests. MakeZone puts the centre trigger and the zone on separate objects,
// InsideAt brings in a vehicle, and HoldFor pins it there while time passes. The centre records
// probes, the zone builds up its time from them and from the vehicle's speed or flight state, and
// the tests read succeed, progress, the display and the ParkOK count. The tests of the waiting
// mission step reuse the same helpers.
class ParkZoneTest : public ZoneFixture {
protected:
    template <class Zone>
    Zone* MakeZone(bool strict, const Vector3& at = {0, 0, 0}) {
        ParkTriger* centre = MakeCentre(at);
        auto* go = GameObject::Create("Zone");
        auto* zone = go->AddComponent<Zone>();
        zone->center = centre;
        // For a car zone, true asks for a speed below 1 and false allows far more. For a
        // helicopter zone the flag also picks the state: landed when true, flying when false.
        zone->isCar = strict;
        // Each call overwrites counter, so a loop has to check one zone before it makes the next.
        counter = go->AddComponent<ParkOkCounter>();
        return zone;
    }
    // The vehicle inside the zone, moving sideways at `speed` (and some vertical speed, which
    // does not count).
    GameObject* InsideAt(float speed, bool helicopter = false, const Vector3& at = {0, 0, 0}) {
        GameObject* v = MakeVehicle(at, helicopter);
        Frames(2);
        Body(v)->set_velocity(Vector3(speed, 0, 0));
        return v;
    }
    // Keeps the vehicle at `at` with that velocity while time passes.
    void HoldFor(GameObject* v, const Vector3& velocity, double seconds, const Vector3& at = {0, 0, 0}) {
        const double end = Time::timeAsDouble() + seconds;
        // The small margin keeps rounding in the summed frame times from adding an extra frame
        // when the clock lands a hair short of the end.
        while (Time::timeAsDouble() < end - 1e-9) {
            // Both are set again before each frame. The velocity is what the zone should measure,
            // while the position reset keeps the vehicle inside: at 99.5 it would move about 1.7
            // units in a sixtieth of a second.
            v->transform()->set_position(at);
            Body(v)->set_velocity(velocity);
            Frames(1);
        }
    }
    static int Displays(const std::string& name) {
        int n = 0;
        // Objects already asked to go can still be listed until they are really destroyed, so they
        // are left out of the count.
        for (GameObject* g : AllLiveGameObjects())
            if (g->name() == name && !g->IsDestroyRequested()) ++n;
        return n;
    }
    ParkOkCounter* counter = nullptr;
};

TEST_F(ParkZoneTest, TheCentreCountsOnlyParkingProbesAndForgetsOnAnyExit) {
    ParkTriger* centre = MakeCentre({0, 0, 0});
    GameObject* car = MakeVehicle({40, 0, 0});
    GameObject* other = MakeVehicle({-40, 0, 0}, false, "Bumper");
    Frames(2);
    EXPECT_EQ(centre->hitCount, 0);

    MoveTo(other, {0, 0, 0});
    EXPECT_EQ(centre->hitCount, 0);  // not a probe
    MoveTo(car, {0, 0, 0});
    EXPECT_EQ(centre->hitCount, 1);
    EXPECT_EQ(centre->target.get(), Probe(car)->transform());

    GameObject* second = MakeVehicle({0, 0, 1});
    Frames(2);
    EXPECT_EQ(centre->hitCount, 2);
    // The newest probe replaces the older one as target, while hitCount covers both.
    EXPECT_EQ(centre->target.get(), Probe(second)->transform());
    MoveTo(second, {60, 0, 0});
    // An exit lowers the count by one but clears the target altogether, so a count of 1 with a
    // null target is a valid state that readers have to handle.
    EXPECT_EQ(centre->hitCount, 1);
    EXPECT_EQ(centre->target.get(), nullptr);  // the remaining probe is not remembered

    Probe(car)->GetComponent<BoxCollider>()->set_enabled(false);  // a probe switched off leaves
    Frames(1);
    EXPECT_EQ(centre->hitCount, 0);
}

TEST_F(ParkZoneTest, AStrictCarZoneNeedsAHorizontalSpeedBelowOne) {
    struct Case {
        float speed;
        bool completes;
    };
    float x = 0;
    for (const Case c : {Case{0.99f, true}, Case{1.0f, false}, Case{0.0f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.speed);
        // Zones and cars of earlier cases are not removed, so each case moves 200 units on to keep
        // them from touching.
        const Vector3 at(x += 200, 0, 0);
        auto* zone = MakeZone<ParkCarArea>(true, at);
        GameObject* car = InsideAt(c.speed, false, at);
        // The vertical 3 is there to be ignored: with it, 0.99 would become a speed of about 3.16
        // and the zone would not complete.
        HoldFor(car, Vector3(c.speed, 3, 0), 1.0, at);
        EXPECT_FALSE(zone->succeed);
        // The two holds lie on either side of the completion time of about 2 seconds: not done
        // after 1.0, done after 2.1.
        HoldFor(car, Vector3(c.speed, 3, 0), 1.1, at);
        EXPECT_EQ(zone->succeed, c.completes);
        EXPECT_EQ(counter->count, c.completes ? 1 : 0);
        HoldFor(car, Vector3(c.speed, 3, 0), 0.5, at);
        EXPECT_EQ(counter->count, c.completes ? 1 : 0);  // latched: sent once
        if (c.completes) {
            EXPECT_EQ(counter->probe.get(), Probe(car));
            // The time stands at exactly completeTime, not at the slightly larger sum that whole
            // frames can reach.
            EXPECT_EQ(zone->time, zone->completeTime);
            EXPECT_EQ(Displays("ParkCarInfo(Clone)"), 0);
        }
    }
}

TEST_F(ParkZoneTest, ACarZoneWithoutFlagsTakesAnySpeedUnderOneHundred) {
    auto* zone = MakeZone<ParkCarArea>(false);
    GameObject* car = InsideAt(99.5f);
    HoldFor(car, Vector3(99.5f, 0, 0), 2.1);
    EXPECT_TRUE(zone->succeed);
    EXPECT_NEAR(zone->targetSpeed, 99.5f, 1e-3);
}

TEST_F(ParkZoneTest, ProgressFillsWhileInsideRestartsOnAFailedFrameAndIsKeptOnLeaving) {
    auto* zone = MakeZone<ParkCarArea>(true);
    GameObject* car = InsideAt(0);
    HoldFor(car, Vector3(0, 0, 0), 1.0);
    EXPECT_NEAR(zone->progress, 0.5f, 0.02f);
    ASSERT_TRUE(zone->bar);
    EXPECT_EQ(Displays("ParkCarInfo(Clone)"), 1);
    Image* fill = zone->bar->bar.get();
    ASSERT_NE(fill, nullptr);
    EXPECT_GT(fill->fillAmount(), 0.45f);
    EXPECT_LT(fill->fillAmount(), zone->progress);  // the display is a frame behind

    // A hold of a sixtieth of a second is one frame, and its speed of 2 breaks the strict limit of
    // 1. That single frame wipes the time completely instead of taking a little off.
    HoldFor(car, Vector3(2, 0, 0), 1.0 / 60);  // one frame too fast
    EXPECT_EQ(zone->time, 0);
    EXPECT_EQ(zone->progress, 0);
    EXPECT_TRUE(zone->bar);  // the display stays

    HoldFor(car, Vector3(0, 0, 0), 1.0);
    // Leaving differs from a failed frame, as the time is kept. With about 1 second stored, the
    // final 1.05 seconds are enough to complete; starting from zero they would fill only about
    // half.
    const float reached = zone->time;
    EXPECT_NEAR(reached, 1.0f, 0.05f);
    MoveTo(car, {80, 0, 0});
    Frames(1);
    EXPECT_FALSE(zone->bar);
    EXPECT_EQ(Displays("ParkCarInfo(Clone)"), 0);
    EXPECT_EQ(zone->time, reached);

    MoveTo(car, {0, 0, 0});
    HoldFor(car, Vector3(0, 0, 0), 1.05);  // goes on from the time it had
    EXPECT_TRUE(zone->succeed);
}

TEST_F(ParkZoneTest, ProbeEntriesWithoutPhysicsWorkTheSame) {
    // A zone driven by the trigger entry points alone, as mission tests drive it.
    auto* zone = MakeZone<ParkCarArea>(true);
    // The car is 300 units away and touches nothing, so only the direct calls can change the
    // centre. The zone picks up what the centre recorded on its next frame, hence one frame after
    // each call.
    GameObject* car = MakeVehicle({300, 0, 0});
    zone->center->OnEntered(Probe(car));
    Frames(1);
    ASSERT_TRUE(zone->bar);
    zone->center->OnExited(Probe(car));
    Frames(1);
    EXPECT_FALSE(zone->bar);
    EXPECT_EQ(zone->center->hitCount, 0);
}

TEST_F(ParkZoneTest, AHelicopterZoneReadsTheFlightState) {
    struct Case {
        bool strict;
        HelicoperState state;
        float speed;
        bool completes;
    };
    // The two modes want opposite states. A landed helicopter at rest, ideal for the strict zone,
    // fails the other one, and a hovering one fails the strict zone even at speed 0.
    const Case cases[] = {
        {true, HelicoperState::Land, 0.99f, true},  {true, HelicoperState::Land, 1.0f, false},
        {true, HelicoperState::Fly, 0.0f, false},   {false, HelicoperState::Fly, 99.0f, true},
        {false, HelicoperState::Land, 0.0f, false}, {false, HelicoperState::Destroying, 0.0f, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strict << " " << static_cast<int>(c.state) << " " << c.speed);
        const Vector3 at(x += 200, 0, 0);
        auto* zone = MakeZone<ParkArea>(c.strict, at);
        GameObject* heli = InsideAt(c.speed, true, at);
        // Set after the entry, so the whole hold of 2.1 seconds runs in this state and is long
        // enough on its own to complete.
        heli->GetComponent<Helicopter>()->state = c.state;
        // The speed lies along z here and along x in the car tests, so both horizontal axes are
        // exercised.
        HoldFor(heli, Vector3(0, 0, c.speed), 2.1, at);
        EXPECT_EQ(zone->succeed, c.completes);
        EXPECT_EQ(counter->count, c.completes ? 1 : 0);
    }
}

TEST_F(ParkZoneTest, AVehicleWithoutTheFlightModelNeverMovesAHelicopterZone) {
    auto* zone = MakeZone<ParkArea>(false);
    GameObject* car = InsideAt(0);
    // Long enough, and slow enough, to complete if a missing flight state were accepted. Instead
    // the time never starts and no display is created.
    HoldFor(car, Vector3(0, 0, 0), 2.5);
    EXPECT_FALSE(zone->succeed);
    EXPECT_EQ(zone->time, 0);
    EXPECT_FALSE(zone->bar);
}

TEST_F(ParkZoneTest, TheDisplaysAreScreenTemplatesWithAFilledBar) {
    // An instance carries the template's name with (Clone) added, which is why the other tests
    // look for ParkCarInfo(Clone).
    for (const char* path : {"ParkInfo", "ParkCarInfo"}) {
        SCOPED_TRACE(path);
        auto t = Resources::Load<Template>(path);
        ASSERT_TRUE(t);
        GameObject* shown = Instantiate(t);
        auto* info = shown->GetComponent<ParkInfo>();
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->bar);
        EXPECT_EQ(info->bar->type(), Image::Type::Filled);
        info->SetBar(0.25f);
        EXPECT_EQ(info->bar->fillAmount(), 0.25f);
    }
}

// ---- The step that waits for its car zone ----

class ParkCarNodeTest : public ParkZoneTest {};

TEST_F(ParkCarNodeTest, TheStepShowsItsZoneMovesToItAndCompletesWhenItSucceeds) {
    GameObject* level = GameObject::Create("Level");
    auto* stepGo = GameObject::Create("Park");
    stepGo->transform()->SetParent(level->transform(), false);
    auto* step = stepGo->AddComponent<ParkCarNode>();
    step->nodeName = "Park";
    auto* zone = MakeZone<ParkCarArea>(true, {30, 0, 10});
    // MakeZone places only the centre at the given point and leaves the zone's own object where it
    // was created, so the zone is moved here by hand.
    zone->transform()->set_position({30, 0, 10});
    zone->transform()->SetParent(stepGo->transform());
    step->parckAre = zone;
    auto* nextGo = GameObject::Create("Next");
    nextGo->transform()->SetParent(level->transform(), false);
    auto* next = nextGo->AddComponent<ParkCarNode>();  // any step: it just has to start
    next->nodeName = "Next";
    // This frame lets the step start up and hide its zone, which stays off until MissionStart.
    Frames(1);
    EXPECT_FALSE(zone->gameObject()->activeSelf());

    step->MissionStart();
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    // The zone is a child of the step, so moving the step alone would carry the zone along to (60,
    // 0, 20). The step therefore has to put the zone back after it moves.
    EXPECT_EQ(step->transform()->position(), Vector3(30, 0, 10));
    EXPECT_EQ(zone->transform()->position(), Vector3(30, 0, 10));  // the zone stays put

    GameObject* car = MakeVehicle({30, 0, 10});
    Frames(2);
    // With the two frames before it, 1.5 seconds is still short of the 2-second hold, and the
    // further 0.7 takes it past.
    RunFor(1.5);
    EXPECT_TRUE(step->isActive);
    RunFor(0.7);
    EXPECT_TRUE(zone->succeed);
    EXPECT_FALSE(step->isActive);
    // A finished step renames its object, so a later search for the name Park would miss it. It
    // also hides its zone and starts the next sibling under the level.
    EXPECT_EQ(step->gameObject()->name(), "Park--Done");
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    EXPECT_TRUE(next->isActive);
    (void)car;
}

TEST_F(ParkCarNodeTest, AStepWithoutAZoneSaysSoAndWaits) {
    GameObject* level = GameObject::Create("Level");
    auto* stepGo = GameObject::Create("Park");
    stepGo->transform()->SetParent(level->transform(), false);
    auto* step = stepGo->AddComponent<ParkCarNode>();
    step->nodeName = "Park";
    Frames(1);
    // The missing zone is reported at start-up, before MissionStart. Starting the step all the
    // same must neither fail nor count as completion.
    EXPECT_TRUE(log.HasContaining("ParkCarNode has no zone"));
    step->MissionStart();
    RunFor(0.5);
    EXPECT_TRUE(step->isActive);
}
