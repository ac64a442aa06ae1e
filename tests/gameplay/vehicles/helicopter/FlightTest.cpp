// The helicopter's flight model on the real physics: spin-up and take-off, the ceiling, landing,
// self-righting, the speed cap, the tilt check, control taken away, hits and the break-apart.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/gameplay/vehicles/helicopter/HelicopterFixture.h"

using namespace engine;

// Flies the helicopter on real physics steps and checks its state, power, velocity and events
// after measured stretches of time. A test makes a helicopter, adjusts its fields, calls Activate
// and then advances time with Frames or RunFor, with Lift and SetAxis standing for the pilot.
// Where the result depends on how many physics steps have run, FixedStepCounter is put on root and
// the test waits for its first step. Table tests build a new helicopter for each row and destroy
// root afterwards, so no body is left to disturb the next row.
PR_REGISTER(FixedStepCounter) {}

namespace {
class FlightTest : public HelicopterFixture {};

// Counts a helicopter's events.
struct EventCounts {
    int hit = 0, crash = 0, takeOff = 0, land = 0;
    // The listeners capture the address of this struct, so it must stay where it is and outlive
    // any event the helicopter can still raise; a copy would not receive the counts. Call it
    // before the time in which the events are expected, as earlier ones are missed.
    void Listen(Helicopter* h, Object* owner) {
        h->onHit.AddListener(owner, [this] { ++hit; });
        h->onCrash.AddListener(owner, [this] { ++crash; });
        h->onTakeOff.AddListener(owner, [this] { ++takeOff; });
        h->onLand.AddListener(owner, [this] { ++land; });
    }
};
}  // namespace

// Runs one whole flight, so each stage starts from the state the last one left. Gravity and the
// upper hull change with the state: landed means gravity on and hull closed, flying means the
// reverse.
TEST_F(FlightTest, SpinsUpInTenSecondsTakesOffClimbsToTheCeilingAndLandsAgain) {
    MakeGround();
    Helicopter* heli = MakeHelicopter({0, 0.5f, 0});
    Activate();
    EventCounts events;
    events.Listen(heli, rule.rig.get());
    Frames(2);
    EXPECT_FALSE(upperHull->enabled()) << "the upper hull is closed while landed";

    Lift(1);
    // At 0.1 a second, 9.8 s give 0.98, just short of take-off. The next 0.4 s pass the 10 s mark,
    // where power is held at exactly 1.
    RunFor(9.8);
    EXPECT_EQ(heli->state, HelicoperState::Land);
    EXPECT_NEAR(heli->powerValue, 0.98f, 0.01f);
    EXPECT_EQ(events.takeOff, 0);
    RunFor(0.4);
    EXPECT_EQ(heli->state, HelicoperState::Fly);
    EXPECT_EQ(heli->powerValue, 1.0f);
    EXPECT_EQ(events.takeOff, 1);
    EXPECT_FALSE(Body()->useGravity());
    EXPECT_TRUE(upperHull->enabled());

    RunFor(12);  // capped at 10 units a second: well past the ceiling
    // Exact equality works because the height is set to the ceiling and not merely slowed near it.
    // The upward speed must be gone too, or the body would leave the ceiling again in the next
    // step.
    EXPECT_EQ(root->transform()->position().y, 80.0f);
    EXPECT_LE(Body()->velocity().y, 0.0f);

    Lift(-1);
    // Coming down 80 units at 10 a second takes at least 8 s, so 12 s leave time to touch down and
    // settle.
    RunFor(12);
    EXPECT_EQ(heli->state, HelicoperState::Land);
    // More than one landing is accepted, as the body may touch down again while it settles;
    // take-off must still have happened only once.
    EXPECT_GE(events.land, 1);
    EXPECT_TRUE(Body()->useGravity());
    EXPECT_FALSE(upperHull->enabled());
    EXPECT_LT(root->transform()->position().y, 1.5f);
    EXPECT_EQ(events.takeOff, 1);
}

// Power falls at the same 0.1 a second at which it rises: 5 s give 0.5, and 2 s after the release
// it is 0.3. The last 4 s would take it to -0.1, so the exact 0 shows that it stops at the bottom.
TEST_F(FlightTest, LiftReleasedBeforeFullPowerSpinsTheRotorDown) {
    MakeGround();
    Helicopter* heli = MakeHelicopter({0, 0.5f, 0});
    Activate();
    Lift(1);
    RunFor(5);
    const float spun = heli->powerValue;
    EXPECT_NEAR(spun, 0.5f, 0.01f);
    Lift(0);
    RunFor(2);
    EXPECT_NEAR(heli->powerValue, spun - 0.2f, 0.01f);
    RunFor(4);
    EXPECT_EQ(heli->powerValue, 0.0f);
    EXPECT_EQ(heli->state, HelicoperState::Land);
}

// One fixed step of a free body (no drag, no gravity) at a given attitude: the change of angular
// velocity is the gain times (angle - 180) about the root's forward (roll) and right (pitch) axes,
// and nothing within 5 degrees of upside down.
TEST_F(FlightTest, SelfRightingFollowsTheAngleAndLeavesTheBandNearUpsideDownAlone) {
    struct Case {
        Vector3 euler;
        // Each value is the angle minus 180. A roll of 90 gives -90 and 270 gives 90, while 177
        // and 184 lie within 5 degrees of 180 and give 0.
        float roll, pitch;  // expected change about forward and right, per unit gain
    };
    const Case cases[] = {
        // Level in pitch (x 0) reads as 180 degrees away: the full push about right.
        {{0, 0, 90}, -90, -180},   {{0, 0, 270}, 90, -180},  {{0, 0, 20}, -160, -180},
        {{0, 0, 177}, 0, -180},    {{0, 0, 184}, 0, -180},   {{30, 0, 180}, 0, -150},
        {{330, 0, 180}, 0, 150},   {{0, 0, 0}, -180, -180},  {{0, 0, 180}, 0, -180},
    };
    for (const Case& c : cases) {
        Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly, true, c.euler);
        heli->isCanUse = false;  // the righting runs without control too
        // The small gain keeps the turn slight, at most 0.18 a step, so the attitude hardly
        // changes and the axes read before the step still fit.
        heli->stableValue = 0.001f;
        Body()->set_useGravity(false);
        auto* counter = root->AddComponent<FixedStepCounter>();
        Activate();
        Body()->set_useGravity(false);
        // Drag would take away part of the angular velocity, and the comparison needs the whole
        // change.
        Body()->set_angularDrag(0);
        const Vector3 forward = root->transform()->forward(), right = root->transform()->right();
        while (counter->steps == 0) Frames(1);
        const Vector3 w = Body()->angularVelocity();
        // A frame may hold more than one physics step, so the expected change is multiplied by the
        // number that ran. For a roll of 90 one step gives -0.09 about forward and -0.18 about
        // right.
        const float n = static_cast<float>(counter->steps);
        EXPECT_NEAR(Vector3::Dot(w, forward), n * c.roll * 0.001f, 2e-4f) << c.euler.x << " " << c.euler.z;
        EXPECT_NEAR(Vector3::Dot(w, right), n * c.pitch * 0.001f, 2e-4f) << c.euler.x << " " << c.euler.z;
        DestroyImmediate(root);
    }
}

TEST_F(FlightTest, TheSpeedCapKeepsTheDirectionAndStopsAnAlmostStillBody) {
    struct Case {
        float maxSpeed;
        Vector3 velocity, expected;
    };
    // The speed of (30, 0, 40) is 50, so it is scaled by 10 / 50 to (6, 0, 8); (3, 0, 4) has speed
    // 5 and passes unchanged. The last two rows have a cap of 0 and must end at rest, even when
    // the speed is almost too small to have a direction.
    const Case cases[] = {
        {10, {30, 0, 40}, {6, 0, 8}},
        {10, {3, 0, 4}, {3, 0, 4}},
        {0, {0.000005f, 0, 0}, {0, 0, 0}},
        {0, {0, 0.2f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Helicopter* heli = MakeHelicopter({0, 40, 0}, HelicoperState::Fly);
        heli->maxSpeed = c.maxSpeed;
        Body()->set_drag(0);
        Activate();
        // The velocity is set after Activate and just before the wait, so the first counted step
        // is the one that applies the cap to it.
        Body()->set_velocity(c.velocity);
        auto* counter = root->AddComponent<FixedStepCounter>();
        while (counter->steps == 0) Frames(1);
        const Vector3 v = Body()->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.maxSpeed;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.maxSpeed;
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f) << c.maxSpeed;
        DestroyImmediate(root);
    }
}

TEST_F(FlightTest, LandedAndTiltedOverThirtyDegreesIsDestroyedAtTheFirstControlledStep) {
    struct Case {
        float roll;
        bool destroyed;
    };
    // Angles wrap at 360, so 320 is a tilt of 40 to the other side and counts as over 30, while
    // 345 is a tilt of only 15.
    for (const Case c : {Case{45, true}, Case{320, true}, Case{20, false}, Case{345, false}}) {
        MakeHelicopter({0, 30, 0}, HelicoperState::Land, false, {0, 0, c.roll});
        Activate();
        Body()->set_useGravity(false);
        EventCounts events;
        // Listening starts before any time has passed, so a crash in the very first step is
        // counted.
        events.Listen(root->GetComponent<Helicopter>(), rule.rig.get());
        RunFor(0.02);
        EXPECT_EQ(root->GetComponent<Helicopter>()->state == HelicoperState::Destroy, c.destroyed) << c.roll;
        EXPECT_EQ(root->activeSelf(), !c.destroyed) << c.roll;
        EXPECT_EQ(events.crash, c.destroyed ? 1 : 0) << c.roll;
        DestroyImmediate(root);
    }
}

TEST_F(FlightTest, WithoutControlItIgnoresTheAxesTheCeilingAndTheProbeButRightsItself) {
    MakeGround();
    // The helicopter starts 10 units above the ceiling of 80, so a ceiling that still applied
    // would pull it down at once. A roll of 60 gives a push of 60 - 180 = -120 about forward,
    // hence the negative spin expected below.
    Helicopter* heli = MakeHelicopter({0, 90, 0}, HelicoperState::Fly, true, {0, 0, 60});
    heli->isCanUse = false;
    Activate();
    Body()->set_angularDrag(0);
    Lift(1);
    SetAxis("Vertical", 1);
    RunFor(0.1);
    EXPECT_GT(root->transform()->position().y, 89.9f) << "no ceiling snap";
    EXPECT_NEAR(Body()->velocity().z, 0, 1e-3f) << "no forward push";
    EXPECT_NEAR(Body()->velocity().y, 0, 1e-3f) << "no lift, no gravity while flying";
    EXPECT_LT(Vector3::Dot(Body()->angularVelocity(), root->transform()->forward()), 0) << "rights itself";

    // Standing on the ground without control: the probe does not land it.
    Helicopter* standing = MakeHelicopter({10, 0.5f, 0}, HelicoperState::Fly);
    standing->isCanUse = false;
    Lift(0);
    Activate();
    // With control, solid ground just below lands a flying helicopter within 0.1 s, so half a
    // second is ample to show that nothing happens here.
    RunFor(0.5);
    EXPECT_EQ(standing->state, HelicoperState::Fly);
}

// The break-apart: fire at the centre, the wreck 2 s after it starts even if it lands meanwhile,
// the pieces, the crash event once.
TEST_F(FlightTest, BreakApartEndsInTheWreckTwoSecondsLaterEvenAfterLandingAndRunsOnce) {
    MakeGround();
    Helicopter* heli = MakeHelicopter({0, 3, 0}, HelicoperState::Fly);
    auto piece = GameObject::Create("Tail");
    piece->transform()->SetParent(root->transform(), false);
    piece->transform()->set_localPosition(Vector3(0, 0, -3));
    piece->AddComponent<MeshFilter>()->set_sharedMesh(PrimitiveMeshes::Shared(PrimitiveType::Cube));
    // This part has no MeshFilter and must be passed over when the wreck pieces are made.
    auto meshless = GameObject::Create("Nothing");
    meshless->transform()->SetParent(root->transform(), false);
    heli->breakBodys = {piece, meshless};
    Activate();
    EventCounts events;
    events.Listen(heli, rule.rig.get());
    Frames(2);
    // The position is taken before the fall, so only z can be compared with the wreck later; the
    // height will have changed.
    const Vector3 piecePos = piece->transform()->position();

    heli->StartDestory();
    EXPECT_EQ(heli->state, HelicoperState::Destroying);
    // The fall of 3 units ends before the 2 s are up, so Land replaces Destroying while the
    // countdown is still running.
    RunFor(1.5);
    EXPECT_EQ(heli->state, HelicoperState::Land) << "fell onto the ground";
    heli->StartDestory();  // a second start changes nothing
    EXPECT_EQ(heli->state, HelicoperState::Land);
    // This makes 2.1 s from the first start. A second start that restarted the countdown would
    // leave the helicopter whole at this point.
    RunFor(0.6);
    EXPECT_EQ(heli->state, HelicoperState::Destroy);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->transform()->localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(events.crash, 1);
    // Asking again for the destroyed state must not raise the crash event a second time.
    heli->SetDestory();
    EXPECT_EQ(events.crash, 1);

    int wrecks = 0;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) {
        if (rb->gameObject()->name().rfind("Nothing", 0) == 0) ADD_FAILURE() << "a piece without a mesh was spawned";
        // rfind with position 0 tests whether the name begins with the word, so a copy with
        // something added to its name still matches. The original piece is left out because only
        // the spawned copy is a wreck.
        if (rb->gameObject()->name().rfind("Tail", 0) != 0 || rb->gameObject() == piece) continue;
        ++wrecks;
        EXPECT_EQ(rb->mass(), Helicopter::kWreckMass);
        EXPECT_NEAR(rb->gameObject()->transform()->position().z, piecePos.z, 0.5f);
    }
    EXPECT_EQ(wrecks, 1);
}

// The object is built by hand, without the parts the fixture would supply. Eleven seconds of lift
// exceed the 10 s spin-up, so power still at 0 means the rotor never started, and the single log
// entry shows that the lack is not reported every frame.
TEST_F(FlightTest, ATemplateWithoutItsPartsIsReportedAndNeverFlies) {
    auto* go = GameObject::Create("plane9");
    go->AddComponent<Rigidbody>()->set_useGravity(false);
    auto* heli = go->AddComponent<Helicopter>();
    heli->isCanUse = true;
    Lift(1);
    RunFor(11);
    EXPECT_EQ(heli->state, HelicoperState::Land);
    EXPECT_EQ(heli->powerValue, 0.0f);
    EXPECT_FALSE(heli->isComplete());
    EXPECT_EQ(log.CountContaining("Helicopter plane9 lacks"), 1);
}

// The ground probe takes only solid, still ground: a trigger just below (the water it drops, a
// fire's volume) or a loose body (goods it has just dropped) does not land it in mid-air; a
// kinematic body (a platform) is ground.
TEST_F(FlightTest, ATriggerOrALooseBodyBelowIsNotGround) {
    // Inside this test the name Body means this enum and hides the fixture's Body() function.
    enum class Body { None, Loose, Kinematic };
    struct Case {
        const char* what;
        bool trigger;
        Body body;
        HelicoperState after;
    };
    const Case cases[] = {{"trigger", true, Body::None, HelicoperState::Fly},
                          {"solid", false, Body::None, HelicoperState::Land},
                          {"loose body", false, Body::Loose, HelicoperState::Fly},
                          {"kinematic body", false, Body::Kinematic, HelicoperState::Land}};
    for (const Case& c : cases) {
        auto* below = GameObject::Create("Below");
        // The box is 0.5 high, so its top is at 19.25, which is 0.75 below the helicopter's origin
        // and close enough for the solid row to land it.
        below->transform()->set_position(Vector3(0, 19, 0));
        auto* box = below->AddComponent<BoxCollider>();
        box->set_size(Vector3(4, 0.5f, 4));
        box->set_isTrigger(c.trigger);
        if (c.body != Body::None) {
            auto* rb = below->AddComponent<Rigidbody>();
            // Without gravity the loose body stays under the helicopter, so that row is decided by
            // the kind of body and not by the box falling away.
            rb->set_useGravity(false);
            rb->set_isKinematic(c.body == Body::Kinematic);
        }
        Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
        Activate();
        RunFor(0.1);
        EXPECT_EQ(heli->state, c.after) << c.what;
        DestroyImmediate(root);
        DestroyImmediate(below);
    }
}
