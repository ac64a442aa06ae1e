// The helicopter's equipment and parts: hits and the crash reactions, the water cannon and its
// tank, the shadow, the dust probe, the rotors and the engine sound.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DOTween.h"
#include "framework/ports/FirePointFinder.h"
#include "framework/ports/TimeManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "gameplay/vehicles/Airscrew.h"
#include "gameplay/vehicles/PlaneKeyboardMapping.h"
#include "gameplay/vehicles/HelicopterCameraEx.h"
#include "gameplay/vehicles/HelicopterAudioCtrl.h"
#include "gameplay/vehicles/ReachLand.h"
#include "gameplay/world/FHLevelDeal.h"
#include "gameplay/world/FirePoint.h"
#include "tests/gameplay/vehicles/helicopter/HelicopterFixture.h"

using namespace engine;

namespace {

// Checks the helicopter's add-ons by running simulated frames, then reading back object state,
// logged sounds and the calls counted by rule. A typical test builds a helicopter, hangs the
// equipment on root and sets its fields before Activate, so the parts are in place when they
// start. It then feeds input or writes state, powerValue or isCanUse directly, and lets time pass
// with Frames or RunFor. Turning isCanUse off keeps the flight control from changing what a test
// has set. Tables that build a helicopter per row destroy root at the end of the row.
class EquipmentTest : public HelicopterFixture {
protected:
    // The helicopter with its equipment: a jet, a shadow.
    HelicopterCtrl* Equip(Helicopter* heli) {
        // The parts are parented with worldPositionStays false, so they keep a zero local pose and
        // sit exactly at root. This puts the jet at the helicopter's own height, which the fire
        // test relies on for its fall times.
        auto* jetObject = GameObject::Create("water");
        jetObject->transform()->SetParent(root->transform(), false);
        jet = jetObject->AddComponent<ParticleSystem>();
        // With play-on-awake off, emission seen later must come from the water control and not
        // from the jet starting by itself.
        jet->playOnAwake = false;
        shadow = GameObject::Create("wingShadow");
        shadow->transform()->SetParent(root->transform(), false);
        auto* ctrl = root->AddComponent<HelicopterCtrl>();
        ctrl->water = jet;
        ctrl->wingShadow = shadow;
        ctrl->helicopter = heli;
        return ctrl;
    }
    // A still box touching the helicopter at `local` (root space) for a few steps, then gone.
    void HitAt(const Vector3& local, const Vector3& size, const std::string& tag = "Untagged") {
        // The point is converted with root's present pose, so a second or third hit still lands on
        // the same spot after earlier contacts have pushed the helicopter. The box gets no
        // Rigidbody and therefore stays where it is put.
        auto* go = GameObject::Create("Rock");
        go->set_tag(tag);
        go->transform()->set_position(root->transform()->TransformPoint(local));
        go->AddComponent<BoxCollider>()->set_size(size);
        RunFor(0.1);
        // Removing the box and running another 0.1 s ends the contact, so the next call makes a
        // new contact rather than prolonging this one. One call takes 0.2 s of simulated time,
        // which counts towards the timings in the crash test.
        DestroyImmediate(go);
        RunFor(0.1);
    }
    void HitUpperHull() { HitAt({0, 1.8f, 0}, {1, 0.4f, 1}); }
    static int Played(const std::string& group) {
        int n = 0;
        // The comparison adds 1 or 0, so n is the number of log entries with exactly this group
        // name.
        for (const auto& s : testsupport::SoundGroupLog::Played()) n += s == group;
        return n;
    }
    // Both pointers stay null until Equip runs, so a test that skips Equip must not read them.
    ParticleSystem* jet = nullptr;
    GameObject* shadow = nullptr;
};

}  // namespace

// Only a contact on the upper hull, in flight, with the rotor turning, costs a hit.
TEST_F(EquipmentTest, OnlyContactsOnTheUpperHullInFlightWithPowerCount) {
    struct Case {
        const char* name;
        HelicoperState state;
        float power;
        Vector3 at, size;
        const char* tag;
        // Expected loss of hp, counted from the 3 a new helicopter starts with.
        int hits;
    };
    // The first four rows each spoil one condition of the last row: the state, the power, the
    // place of contact or the tag. Only the last row meets all of them and costs 1 hp, leaving 2.
    const Case cases[] = {
        {"landed", HelicoperState::Land, 1, {0, 1.8f, 0}, {1, 0.4f, 1}, "Untagged", 0},
        {"power 0", HelicoperState::Fly, 0, {0, 1.8f, 0}, {1, 0.4f, 1}, "Untagged", 0},
        {"outside the upper hull", HelicoperState::Fly, 1, {0, 0, 1.9f}, {1, 0.4f, 0.4f}, "Untagged", 0},
        {"an air wall", HelicoperState::Fly, 1, {0, 1.8f, 0}, {1, 0.4f, 1}, "AirWall", 0},
        {"upper hull in flight", HelicoperState::Fly, 1, {0, 1.8f, 0}, {1, 0.4f, 1}, "Untagged", 1},
    };
    for (const Case& c : cases) {
        MakeGround();
        Helicopter* heli = MakeHelicopter({0, c.state == HelicoperState::Land ? 0.5f : 20.0f, 0}, c.state);
        Activate();
        Frames(2);
        // Power is written after the two start-up frames, so starting cannot overwrite the row's
        // value.
        heli->powerValue = c.power;
        heli->isCanUse = false;  // holds the power where the case put it
        // The sound log keeps growing from row to row, so each row compares against its own
        // starting count.
        const int before = Played("BodyHit");
        HitAt(c.at, c.size, c.tag);
        EXPECT_EQ(3 - heli->hp, c.hits) << c.name;
        // This holds for the row that costs a hit as well: hp is kept by Helicopter, while the
        // BodyHit sound needs the HelicopterCtrl that Equip adds and this test leaves out.
        EXPECT_EQ(Played("BodyHit") - before, 0) << c.name << ": no equipment, no sound";
        DestroyImmediate(root);
        // MakeGround runs again for every row, so the old ground is found by name and removed;
        // otherwise the grounds would pile up.
        for (auto* g : FindObjectsOfType<BoxCollider>())
            if (g->gameObject()->name() == "Ground") DestroyImmediate(g->gameObject());
    }
}

// The clock starts at the third contact. The rest of that hit and the whole fourth one use about
// 0.4 s, so after RunFor(1.9) some 2.3 s have gone: past the crash at 2 s, but short of the game
// over at 3 s. A further 1.1 s brings it to about 3.4 s, past the game over. Changing the
// durations in HitAt shifts all of these checks.
TEST_F(EquipmentTest, TheThirdHitBreaksItApartWithOneCrashOneShakeAndGameOverASecondLater) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
    HelicopterCtrl* ctrl = Equip(heli);
    Activate();
    Frames(2);
    heli->isCanUse = false;
    // hp goes 3, 2, 1 over two hits and the helicopter keeps flying; the third takes it to 0 and
    // starts the break-apart.
    HitUpperHull();
    HitUpperHull();
    EXPECT_EQ(heli->state, HelicoperState::Fly);
    HitUpperHull();
    EXPECT_EQ(heli->state, HelicoperState::Destroying);
    EXPECT_EQ(Played("BodyHit"), 3);
    HitUpperHull();  // a hit while it burns restarts nothing
    EXPECT_EQ(heli->state, HelicoperState::Destroying);
    EXPECT_EQ(Played("Explo"), 0);

    RunFor(1.9);
    EXPECT_EQ(heli->state, HelicoperState::Destroy);
    EXPECT_EQ(Played("Explo"), 1);
    EXPECT_TRUE(follow->isShaking);
    EXPECT_EQ(rule.Count("ShowFail GameOver!"), 0);
    RunFor(1.1);
    EXPECT_EQ(rule.Count("ShowFail GameOver!"), 1);
    // Three more seconds would reveal a crash sound or a game over that repeats.
    RunFor(3);
    EXPECT_EQ(Played("Explo"), 1);
    EXPECT_EQ(rule.Count("ShowFail GameOver!"), 1);
    (void)ctrl;
}

// Power rises by 0.1 a second, so full power and take-off come at 10 s; the extra 0.2 s leaves
// room for the camera change to be counted. Exactly one ChangeCamera call is expected although the
// helicopter stays in flight afterwards.
TEST_F(EquipmentTest, TakeOffSwitchesToTheHelicopterCamera) {
    MakeGround();
    Helicopter* heli = MakeHelicopter({0, 0.5f, 0});
    Equip(heli);
    Activate();
    Lift(1);
    RunFor(10.2);
    EXPECT_EQ(heli->state, HelicoperState::Fly);
    EXPECT_EQ(rule.Count("ChangeCamera"), 1);
}

// The tank holds 20 s of spraying in all; the holds add up; the empty tank fails the level once.
TEST_F(EquipmentTest, SprayingEmptiesTheTankAcrossHoldsAndFailsOnce) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
    HelicopterCtrl* ctrl = Equip(heli);
    Activate();
    Frames(2);
    EXPECT_FALSE(jet->isEmitting());
    jump->Press();
    // Six of the 20 seconds are spent here, leaving 14 / 20 = 0.7 of the tank.
    RunFor(6);
    EXPECT_TRUE(ctrl->fireMode);
    EXPECT_TRUE(jet->isEmitting());
    // Easy mode is off for as long as the player sprays and comes back once the spray has closed.
    EXPECT_FALSE(heli->isEasyMode);
    jump->Release();
    RunFor(1);
    EXPECT_FALSE(jet->isEmitting());
    EXPECT_TRUE(heli->isEasyMode);
    EXPECT_NEAR(ctrl->GetNowWaterValue(), 0.7f, 0.01f) << "the rest is kept";
    EXPECT_EQ(rule.Count("ChangeToWaterCamera"), 1);
    EXPECT_EQ(rule.Count("BackToNowCamera"), 1);

    // With 14 s left, two holds of 5 s leave 4 s, so the tank runs dry during the third hold while
    // the button is still down. That makes the closing come from the empty tank and not from the
    // release.
    for (int hold = 0; hold < 3; ++hold) {
        jump->Press();
        RunFor(5);
        jump->Release();
        RunFor(0.5);
    }
    EXPECT_LE(ctrl->nowTime, 0.0f);
    EXPECT_EQ(rule.Count("OutOfPowers"), 1);
    EXPECT_FALSE(ctrl->fireMode);
    EXPECT_FALSE(jet->isEmitting());

    // Empty: the button does nothing and the shadow stays as it was.
    EXPECT_TRUE(shadow->activeSelf());
    // A shadow that was still being refreshed would be hidden in the Land state, so its staying
    // visible shows that the refresh has stopped along with the water.
    heli->state = HelicoperState::Land;
    jump->Press();
    RunFor(1);
    EXPECT_FALSE(ctrl->fireMode);
    // One change for the first hold and three for the loop; the press on the empty tank adds none.
    EXPECT_EQ(rule.Count("ChangeToWaterCamera"), 4);
    EXPECT_TRUE(shadow->activeSelf()) << "no longer refreshed";
    EXPECT_EQ(rule.Count("OutOfPowers"), 1);
}

// Control and gravity are both off, so nothing but the test moves the helicopter from one state to
// the next. One frame after each change is enough for the shadow to follow.
TEST_F(EquipmentTest, TheShadowShowsOnlyInFlight) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
    Equip(heli);
    heli->isCanUse = false;
    Activate();
    Body()->set_useGravity(false);
    Frames(1);
    EXPECT_TRUE(shadow->activeSelf());
    for (HelicoperState s : {HelicoperState::Land, HelicoperState::Destroying, HelicoperState::Destroy}) {
        heli->state = s;
        Frames(1);
        EXPECT_FALSE(shadow->activeSelf()) << static_cast<int>(s);
    }
}

// A task's spray: the button neither spends water nor closes it; only the task does.
TEST_F(EquipmentTest, ATaskSprayUsesNoWaterAndOnlyTheTaskClosesIt) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
    HelicopterCtrl* ctrl = Equip(heli);
    Activate();
    Frames(2);
    // OpenWater starts the jet without entering fireMode, and fireMode is what marks the player's
    // own spray. The later press must leave it false, since the jet is already in use by the task.
    ctrl->OpenWater();
    Frames(1);
    EXPECT_TRUE(jet->isEmitting());
    jump->Press();
    RunFor(2);
    jump->Release();
    RunFor(1);
    EXPECT_TRUE(jet->isEmitting()) << "the release left the task's spray open";
    EXPECT_FALSE(ctrl->fireMode);
    // Exact equality is intended: if even one frame had been charged to the tank, the value would
    // fall below 1.
    EXPECT_EQ(ctrl->GetNowWaterValue(), 1.0f);
    ctrl->CloseWater();
    EXPECT_FALSE(jet->isEmitting());
    // The count covers the button's release as well as CloseWater, so a release that also switched
    // the camera back would make it 2.
    EXPECT_EQ(rule.Count("BackToNowCamera"), 1);
}

// The button is never released here. Losing control has to close the spray by itself, and the held
// button must neither reopen it nor go on draining the tank.
TEST_F(EquipmentTest, TakingControlAwayWhileThePlayerSpraysClosesThatSprayOnce) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
    HelicopterCtrl* ctrl = Equip(heli);
    Activate();
    Frames(2);
    jump->Press();
    RunFor(1);
    heli->isCanUse = false;
    RunFor(2);
    EXPECT_FALSE(ctrl->fireMode);
    EXPECT_FALSE(jet->isEmitting());
    EXPECT_EQ(rule.Count("BackToNowCamera"), 1);
    // One second of spraying takes 20 down to 19, and the two seconds without control take
    // nothing. The tolerance of 0.05 covers the few frames by which the start or stop may differ.
    EXPECT_NEAR(ctrl->nowTime, 19.0f, 0.05f) << "no water while out of control";
}

// Water volumes fall from the nozzle into a fire below; the sixth puts a fire of hp 5 out and the
// fire level hears of it once.
TEST_F(EquipmentTest, WaterFromAHoveringHelicopterPutsAFireOutAndReportsItOnce) {
    MakeGround();
    auto* levelObject = GameObject::Create("FireLevel");
    auto* fireObject = GameObject::Create("Fire");
    fireObject->transform()->SetParent(levelObject->transform(), false);
    fireObject->transform()->set_position(Vector3(0, 1, 0));
    // The trigger is 2 high and centred at height 1, so it reaches from 0 to 2. Water released at
    // height 8 falls about 6 units to its top, which takes roughly 1.1 s under normal gravity; the
    // waits of 1.5 s after each release allow for that.
    auto* trig = fireObject->AddComponent<BoxCollider>();
    trig->set_isTrigger(true);
    trig->set_size(Vector3(4, 2, 4));
    auto* fire = fireObject->AddComponent<FirePoint>();
    // A second fire that no water reaches. It keeps the mission count above zero, so putting out
    // the first fire shows as a step from 2 to 1.
    auto* other = GameObject::Create("Unrelated");
    other->transform()->SetParent(levelObject->transform(), false);
    other->AddComponent<FirePoint>();
    auto* deal = levelObject->AddComponent<FHLevelDeal>();

    Helicopter* heli = MakeHelicopter({0, 8, 0}, HelicoperState::Fly);
    HelicopterCtrl* ctrl = Equip(heli);
    // The volume is a trigger, so it passes through the fire and overlaps it instead of bouncing
    // off, and its Rigidbody makes it fall.
    ctrl->waterTrigger = Template::Parse(R"({"name": "waterTrigger", "components": [
        {"type": "Rigidbody", "fields": {"mass": 1}},
        {"type": "SphereCollider", "fields": {"isTrigger": true}},
        {"type": "WaterVolume"}]})", "test water");
    ASSERT_TRUE(ctrl->waterTrigger);
    Activate();
    Frames(2);
    EXPECT_EQ(deal->totalMission, 2);
    EXPECT_EQ(ctrl->firePointList.size(), 2u);
    EXPECT_TRUE(ctrl->HaveFirePoint());

    jump->Press();
    RunFor(2.2);  // volumes at 0.1, 0.6, ... 2.1: five
    jump->Release();
    RunFor(1.5);  // let them fall in
    // Five volumes bring hp from 5 to 0, yet the fire is not over: hp 0 alone does not end it, and
    // it takes one more volume to set hasOver.
    EXPECT_EQ(fire->hp, 0);
    EXPECT_FALSE(fire->hasOver);
    jump->Press();
    // The first volume of a hold comes at 0.1 s and the next at 0.6 s, so 0.3 s releases exactly
    // one, the sixth.
    RunFor(0.3);
    jump->Release();
    RunFor(1.5);
    EXPECT_TRUE(fire->hasOver);
    EXPECT_EQ(deal->totalMission, 1);
    // Four more volumes fall on a fire that is already out, and the count must not drop a second
    // time.
    jump->Press();
    RunFor(2);
    jump->Release();
    RunFor(1.5);
    EXPECT_EQ(deal->totalMission, 1) << "a fire goes out once";
}

// The list starts empty, which must answer false and not fail. A fire joins within a frame of
// starting, and being in the list is separate from being near: at 25 units it is listed but not
// found.
TEST_F(EquipmentTest, FiresStartedLaterJoinTheListAndAnEmptyListFindsNothing) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
    HelicopterCtrl* ctrl = Equip(heli);
    Activate();
    Frames(2);
    EXPECT_TRUE(ctrl->firePointList.empty());
    EXPECT_FALSE(ctrl->HaveFirePoint());
    auto* far = GameObject::Create("FarFire");
    far->transform()->set_position(Vector3(0, 20, 25));
    far->AddComponent<FirePoint>();
    Frames(1);
    EXPECT_EQ(ctrl->firePointList.size(), 1u);
    EXPECT_FALSE(ctrl->HaveFirePoint()) << "25 units away";
    // No frame runs between the move and the question, so HaveFirePoint has to measure with the
    // fire's present position and not a stored distance.
    far->transform()->set_position(Vector3(0, 20, 19));
    EXPECT_TRUE(ctrl->HaveFirePoint());
}

// Many fires starting in one frame (a level's fire mission being built) cost the equipment one
// look-up, not one per fire; a fire started while the equipment is switched off is in its list
// when it is asked, and a fire gone leaves an empty place that finds nothing.
namespace {
// Counts calls to the finder below; the test sets it to zero after registering, so earlier
// look-ups do not show.
int lookUps = 0;
// Stands in for the registered finder and returns the same kind of list while counting the call.
// Passing true makes it include fires on inactive objects.
std::vector<Transform*> CountedFires() {
    ++lookUps;
    std::vector<Transform*> all;
    for (FirePoint* f : FindObjectsOfType<FirePoint>(true)) all.push_back(f->transform());
    return all;
}
}  // namespace

TEST_F(EquipmentTest, FiresStartedTogetherCostOneLookUpAndTheListFollowsTheSet) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Fly);
    HelicopterCtrl* ctrl = Equip(heli);
    Activate();
    Frames(2);
    FirePointFinder::Register(&CountedFires);
    lookUps = 0;
    for (int i = 0; i < 12; ++i) {
        auto* fire = GameObject::Create("Fire" + std::to_string(i));
        // The fires are 200 units ahead and 40 apart, far out of range, so later answers from
        // HaveFirePoint depend on the near fire alone.
        fire->transform()->set_position(Vector3(i * 40.0f, 20, 200));
        fire->AddComponent<FirePoint>();
    }
    Frames(1);
    EXPECT_EQ(lookUps, 1);
    EXPECT_EQ(ctrl->firePointList.size(), 12u);
    Frames(3);
    EXPECT_EQ(lookUps, 1) << "no look-up while the set stays";

    // Switched off, the equipment gets no frame updates of its own, so the new fire can only enter
    // the list through the question itself. The list then holds 12 + 1 = 13.
    ctrl->set_enabled(false);
    auto* near = GameObject::Create("NearFire");
    near->transform()->set_position(Vector3(0, 20, 5));
    near->AddComponent<FirePoint>();
    Frames(1);
    EXPECT_TRUE(ctrl->HaveFirePoint()) << "asked while switched off";
    EXPECT_EQ(ctrl->firePointList.size(), 13u);
    DestroyImmediate(near);
    EXPECT_FALSE(ctrl->HaveFirePoint());
    // The second look-up belongs to the first question after the near fire started. Asking again
    // after its removal reuses the list, so the count stays at 2.
    EXPECT_EQ(lookUps, 2);
}

// The dust probe hunts the ground by 0.1 a frame while flying and stops the dust once on landing.
TEST_F(EquipmentTest, TheDustProbeHuntsTheGroundAndStopsOnceOnLanding) {
    MakeGround();
    Helicopter* heli = MakeHelicopter({0, 3, 0}, HelicoperState::Fly);
    // Without control the ground below cannot land the helicopter, so it stays in Fly until the
    // test changes the state.
    heli->isCanUse = false;
    auto* rayObject = GameObject::Create("ray");
    rayObject->transform()->SetParent(root->transform(), false);
    rayObject->transform()->set_localEulerAngles(Vector3(90, 0, 0));  // forward points down
    auto* dust = GameObject::Create("dust");
    auto* dustSystem = dust->AddComponent<ParticleSystem>();
    auto* inner = GameObject::Create("inner");
    inner->transform()->SetParent(dust->transform(), false);
    auto* innerSystem = inner->AddComponent<ParticleSystem>();
    auto* reach = root->AddComponent<ReachLand>();
    reach->ray = rayObject->transform();
    reach->particleSystem = dustSystem;
    Activate();
    Body()->set_useGravity(false);
    EXPECT_FALSE(dustSystem->isPlaying()) << "stopped at creation";
    // The dust system and its child, so both are started and stopped together.
    EXPECT_EQ(reach->allParticleSystem.size(), 2u);
    // Growing from 0.5 to 3.0 takes 25 frames; the last five of the 30 are spent hunting around
    // the ground.
    Frames(30);  // 0.5 + 0.1 a frame until it reaches the ground 3 units below, then hunting
    EXPECT_NEAR(reach->rayDistance, 3.0f, 0.15f);
    int playing = 0;
    // The probe keeps crossing the ground distance, so the dust need not play in each frame. Six
    // frames are sampled and two playing ones are enough.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        playing += innerSystem->isPlaying();
    }
    EXPECT_GE(playing, 2) << "the dust plays while the probe reaches the ground";
    EXPECT_NEAR(dust->transform()->position().y, 1.0f, 0.15f) << "about one unit above the ground";

    // At height 30 the ground is far beyond the probe's limit. Growing from 3 to 8 takes about 50
    // frames, so 120 leave time to show that it stops there.
    root->transform()->set_position(Vector3(0, 30, 0));
    Frames(120);
    EXPECT_FALSE(innerSystem->isPlaying());
    EXPECT_NEAR(reach->rayDistance, 8.0f, 0.15f) << "grows to about 8 and no further";

    heli->state = HelicoperState::Land;
    Frames(1);
    EXPECT_FALSE(reach->doStop);
    // The dust is restarted by hand after the landing has stopped it; a stop repeated each frame
    // would switch it off again within the next three.
    innerSystem->Play();
    Frames(3);
    EXPECT_TRUE(innerSystem->isPlaying()) << "stopped once, not every frame";
}

TEST_F(EquipmentTest, RotorsSwapBladeAndBlurAboveTheChangeSpeedExceptOnACarRoot) {
    struct Case {
        const char* rootName;
        float power;
        float speed;
        bool blur;
    };
    // The speeds fit 1100 times the power with a ceiling of 1000: 0.4 gives 440, 0.5 gives 550,
    // and 1 would give 1100 but reads 1000. The swap therefore happens somewhere between 440 and
    // 550.
    const Case cases[] = {
        {"plane1", 0, 0, false},
        {"plane1", 0.4f, 440, false},
        {"plane1", 0.5f, 550, true},
        {"plane1", 1, 1000, true},
        {"car1", 1, 1000, true},
    };
    for (const Case& c : cases) {
        Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Land);
        root->set_name(c.rootName);
        heli->isCanUse = false;
        auto* rotor = GameObject::Create("rotor");
        rotor->transform()->SetParent(root->transform(), false);
        auto* blade = GameObject::Create("blade");
        blade->transform()->SetParent(rotor->transform(), false);
        auto* blurDisc = GameObject::Create("blur");
        blurDisc->transform()->SetParent(rotor->transform(), false);
        auto* screw = rotor->AddComponent<Airscrew>();
        // Both models are created active, so a row that expects one hidden shows that the rotor
        // hid it.
        screw->wingObj = blade;
        screw->wingShadow = blurDisc;
        Activate();
        Body()->set_useGravity(false);
        heli->powerValue = c.power;
        Frames(1);
        EXPECT_NEAR(screw->nowSpeed, c.speed, 0.5f) << c.rootName << " " << c.power;
        // On the car root blur is true only because the disc was active from the start and nothing
        // touched it; the blade stays visible beside it.
        EXPECT_EQ(blurDisc->activeSelf(), c.blur) << c.rootName << " " << c.power;
        // On "car1" both models stay as they were.
        const bool car = std::string(c.rootName) == Airscrew::kNoSwapRoot;
        EXPECT_EQ(blade->activeSelf(), car || !c.blur) << c.rootName << " " << c.power;
        DestroyImmediate(root);
    }
}

TEST_F(EquipmentTest, TheEngineSoundFollowsThePowerAndIsSilentAtScaleZero) {
    Helicopter* heli = MakeHelicopter({0, 20, 0}, HelicoperState::Land);
    heli->isCanUse = false;
    auto* audio = root->AddComponent<HelicopterAudioCtrl>();
    Activate();
    Body()->set_useGravity(false);
    Frames(1);
    AudioSource* source = audio->audioSound.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->spatialBlend, 0.1f);
    for (float power : {0.0f, 0.5f, 0.9f}) {
        heli->powerValue = power;
        Frames(1);
        EXPECT_NEAR(source->volume, std::min(1.0f, 1.2f * power), 1e-5f);
        EXPECT_NEAR(source->pitch, std::min(1.0f, 1.2f * power), 1e-5f);
    }
    // Power is still 0.9 from the loop, so the silence comes from the time scale alone. Pitch
    // stays at 1 instead of following the volume to 0.
    TimeManager::set_scale(0);
    Frames(1);
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_NEAR(source->pitch, 1.0f, 1e-5f);
    // The scale is static and would otherwise outlast this test's own objects.
    TimeManager::set_scale(1);
}

// The rig's view "Camera" follows the body's pitch and roll, tips down 35 degrees and drops 3
// units within 20 units of a fire, and rises 2 units per 26 degrees of pitch.
TEST_F(EquipmentTest, TheHelicopterViewFollowsTheBodyAndLeansTowardANearFire) {
    struct Case {
        const char* name;
        float fireDistance;  // < 0: no fire at all
        bool near;
    };
    const Case cases[] = {{"no fires", -1, false}, {"a fire 25 away", 25, false}, {"a fire 10 away", 10, true}};
    for (const Case& c : cases) {
        Helicopter* heli = MakeHelicopter({0, 30, 0}, HelicoperState::Fly);
        heli->isCanUse = false;
        Equip(heli);
        GameObject* fire = nullptr;
        if (c.fireDistance >= 0) {
            fire = GameObject::Create("Fire");
            fire->transform()->set_position(Vector3(0, 30, c.fireDistance));
            fire->AddComponent<FirePoint>();
        }
        Activate();
        Body()->set_useGravity(false);
        follow->target = root->transform();
        // The offsets are set before the camera component is added, because it saves them as the
        // base to which the body's tilt is added; oldAngleSave checks that base.
        follow->nowFollowData.name = "Camera";
        follow->nowFollowData.angleOffset = Vector3(10, 20, 0);
        follow->nowFollowData.positionOffset = Vector3(0, 5, -8);
        auto* ex = follow->gameObject()->AddComponent<HelicopterCameraEx>();
        RunFor(0.6);
        ASSERT_EQ(ex->helicopter.get(), heli) << c.name;
        EXPECT_EQ(ex->oldAngleSave, Vector3(10, 20, 0)) << c.name;
        heli->body->set_localEulerAngles(Vector3(13, 0, 4));
        Frames(1);
        const Vector3 a = follow->nowFollowData.angleOffset, p = follow->nowFollowData.positionOffset;
        // The base pitch of 10 plus the body's 13 gives 23, and a near fire makes it 58. Yaw stays
        // at the base 20, since the body's yaw is not followed.
        EXPECT_NEAR(a.x, 23 + (c.near ? 35 : 0), 1e-3f) << c.name;
        EXPECT_NEAR(a.y, 20, 1e-3f) << c.name;
        EXPECT_NEAR(a.z, 4, 1e-3f) << c.name;
        // A pitch of 13 is half of 26 and so raises the view by 1 unit: 5 + 1 = 6 without a near
        // fire, and 6 - 3 = 3 with one.
        EXPECT_NEAR(p.y, 5 + 1 - (c.near ? 3 : 0), 1e-3f) << c.name;
        EXPECT_NEAR(p.z, -8, 1e-3f) << c.name;

        follow->nowFollowData.name = "Far";  // another view is left alone
        follow->nowFollowData.angleOffset = Vector3(1, 2, 3);
        Frames(1);
        EXPECT_EQ(follow->nowFollowData.angleOffset, Vector3(1, 2, 3)) << c.name;
        // The component sits on the follow camera's object and not under root, so it is removed
        // separately before the next row adds its own.
        DestroyImmediate(ex);
        DestroyImmediate(root);
        if (fire) DestroyImmediate(fire);
    }
}

// While the helicopter's panel shows, the keyboard flies it; the car's keys come back when it
// hides. Each key feeds one axis at a time.
TEST_F(EquipmentTest, TheHelicopterPanelMapsTheKeysToTheFlightAxesAndBack) {
    InputSystem::Install();
    struct Case {
        KeyCode key;
        const char* flying;  // the axis the key feeds while the panel shows
        const char* driving;  // and with the car's keys
    };
    const Case cases[] = {
        {KeyCode::W, "LeftVertical", "Vertical"},   {KeyCode::S, "LeftVertical", "Vertical"},
        {KeyCode::A, "LeftHorizontal", "Horizontal"}, {KeyCode::D, "LeftHorizontal", "Horizontal"},
        {KeyCode::UpArrow, "Vertical", "Vertical"}, {KeyCode::LeftArrow, "Horizontal", "Horizontal"},
    };
    const char* axesNames[] = {"LeftVertical", "LeftHorizontal", "Vertical", "Horizontal"};
    auto* panel = GameObject::Create("PlaneControl");
    // The panel is hidden before the mapping is added, so the mapping first takes effect when the
    // loop shows the panel.
    panel->SetActive(false);
    panel->AddComponent<PlaneKeyboardMapping>();
    // Showing comes first, so the second pass tests the return to the car's keys after a real
    // change, and the test ends with the panel hidden.
    for (bool flying : {true, false}) {
        panel->SetActive(flying);
        for (const Case& c : cases) {
            InputSystem::InjectKey(c.key, true);
            RunFor(0.5);
            const std::string fed = flying ? c.flying : c.driving;
            for (const char* axis : axesNames) {
                // Starting from 0 means an axis for which no value is written counts as not fed.
                // Only zero or not zero is compared, so the direction of a key is not checked.
                float v = 0;
                InputSystem::TryGetDeviceAxis(axis, true, v);
                EXPECT_EQ(v != 0, fed == axis) << (flying ? "flying " : "driving ") << axis << " key " << static_cast<int>(c.key);
            }
            InputSystem::InjectKey(c.key, false);
            // Half a second after the release lets the axis settle back to 0, so a leftover value
            // is not taken for the next key's.
            RunFor(0.5);
        }
    }
}
