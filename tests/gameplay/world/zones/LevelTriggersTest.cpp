// The landing pad, the stop detector, the lane trigger, the win / fail / report triggers and the
// fire level's script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/Main.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/world/DeadZone.h"
#include "gameplay/world/EasyParkTrigger.h"
#include "gameplay/world/EndTriger.h"
#include "gameplay/world/FHLevelDeal.h"
#include "gameplay/world/FirePoint.h"
#include "gameplay/vehicles/WaterVolume.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/world/HelicopterParkArea.h"
#include "gameplay/world/OutSideTriger.h"
#include "gameplay/world/ParkInfo.h"
#include "gameplay/world/PositionFixedTrigger.h"
#include "tests/gameplay/world/zones/ZoneFixture.h"
#include "tests/support/SoundGroupLog.h"

using namespace engine;

namespace {

// Counts the bus messages it observes.
class BusListener : public MonoBehaviour {
    PR_TYPE(BusListener, MonoBehaviour)
public:
    // Keeps the names in order of arrival, so comparing the whole vector checks the order and also
    // that nothing was posted twice.
    std::vector<std::string> heard;
    void MissionComplete() { heard.push_back("MissionComplete"); }
    void OutSide() { heard.push_back("OutSide"); }
};

}  // namespace

// The names registered here match the strings the trigger test passes to AddObserver, so a rename
// has to change both places.
PR_REGISTER(BusListener) {
    type.Method("MissionComplete", &BusListener::MissionComplete);
    type.Method("OutSide", &BusListener::OutSide);
}

// Shared base for the tests of what steers or ends a level. A test puts a trigger box on a zone
// object, brings a vehicle in from outside, lets frames pass, and then reads the zone's fields,
// the rule's gameState, the log or the sound groups that were asked for.
class LevelTriggersTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        // Installed before a test builds its rule or zone, so that sounds asked for in the first
        // frames are recorded too.
        testsupport::SoundGroupLog::Install({"TimeOut", "LevelComplete", "Buy", "Checkpoint"});
    }
    // A running level rule that builds nothing.
    CarParkGameRule* MakeRule() {
        GameObject* go = GameObject::Create("GameRule");
        // The rule is added to an inactive object so that EditorLevel is already true when
        // activation starts it. On an active object it could begin with the flag still at its
        // default.
        go->SetActive(false);
        auto* rule = go->AddComponent<CarParkGameRule>();
        rule->EditorLevel = true;
        go->SetActive(true);
        Frames(1);
        return rule;
    }
    // The default box reaches 5 units from its object along x and z and 2 units up and down, so
    // vehicles spawned 60 or 80 units away begin well outside it.
    static BoxCollider* TriggerBox(GameObject* go, const Vector3& size = {10, 4, 10}) {
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(size);
        return box;
    }
    // The sound groups the level asked for.
    static std::vector<std::string> sounds() { return testsupport::SoundGroupLog::Played(); }
};

// ---- Landing pad ----

class LandingPadTest : public LevelTriggersTest {
protected:
    void SetUp() override {
        LevelTriggersTest::SetUp();
        rule = MakeRule();
        GameObject* go = GameObject::Create("Pad");
        TriggerBox(go);
        pad = go->AddComponent<HelicopterParkArea>();
        marker = GameObject::Create("PadMarker");
        pad->parview = marker;
        // Spawned 60 units out, so the entry happens only when a test moves the helicopter. The
        // two frames after it let the pad and the helicopter start up first.
        heliObject = MakeVehicle({0, 0, 60}, true);
        heli = heliObject->GetComponent<Helicopter>();
        Frames(2);
    }
    CarParkGameRule* rule = nullptr;
    HelicopterParkArea* pad = nullptr;
    GameObject* marker = nullptr;
    GameObject* heliObject = nullptr;
    Helicopter* heli = nullptr;
};

TEST_F(LandingPadTest, OccupiedPadShowsTheRunDownWhileLandedAndEmptyPadItsMarker) {
    heli->state = HelicoperState::Fly;
    heli->powerValue = 1;
    MoveTo(heliObject, {0, 0, 0});
    EXPECT_EQ(pad->target.get(), heliObject);
    EXPECT_FALSE(marker->activeSelf());
    // The display is created on entry, even in flight; landing decides only whether it is active.
    // The assertion ends the test here if there is none, because the next lines dereference it.
    ASSERT_NE(pad->display(), nullptr);
    Frames(1);
    EXPECT_FALSE(pad->display()->activeSelf());  // shown only while landed

    heli->state = HelicoperState::Land;
    heli->powerValue = 0.25f;
    Frames(1);
    EXPECT_TRUE(pad->display()->activeSelf());
    // The bar shows how much of the run-down is done, 1 − powerValue, so a rotor at 0.25 gives
    // 0.75. Both values are exact in binary, which is why plain equality works.
    EXPECT_EQ(pad->display()->GetComponent<ParkInfo>()->bar->fillAmount(), 0.75f);
    EXPECT_FALSE(pad->parkOver);

    MoveTo(heliObject, {0, 0, 60});
    EXPECT_EQ(pad->target.get(), nullptr);
    EXPECT_EQ(pad->display(), nullptr);
    EXPECT_TRUE(marker->activeSelf());
}

// The two conditions are first met one at a time, zero power in flight and then a landing with a
// little power left, so neither can complete the pad alone.
TEST_F(LandingPadTest, CompletesOnlyLandedWithTheRotorAtExactlyZero) {
    heli->state = HelicoperState::Fly;
    heli->powerValue = 0;
    MoveTo(heliObject, {0, 0, 0});
    Frames(3);
    EXPECT_FALSE(pad->parkOver);  // hovering with a stopped rotor is not a landing

    heli->state = HelicoperState::Land;
    // The power is compared with zero exactly: even 0.0001 held for three frames does not
    // complete. Whatever runs the rotor down therefore has to end on 0, not just near it.
    heli->powerValue = 0.0001f;
    Frames(3);
    EXPECT_FALSE(pad->parkOver);

    heli->powerValue = 0;
    Frames(1);
    EXPECT_TRUE(pad->parkOver);
    EXPECT_EQ(log.Count("ParkOk"), 1);
    // Completing the pad also stops the level rule, so parkOver, the ParkOk line and the state
    // change belong to the same frame.
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    Frames(3);
    EXPECT_EQ(log.Count("ParkOk"), 1);  // latched
}

TEST_F(LandingPadTest, ACarOnThePadChangesNothing) {
    GameObject* car = MakeVehicle({0, 0, -60});
    Frames(2);
    MoveTo(car, {0, 0, 0});
    Frames(3);
    // The pad takes the car as its target, so a target may have no Helicopter component. Code that
    // reads the rotor or the flight state has to allow for that.
    EXPECT_EQ(pad->target.get(), car);
    EXPECT_FALSE(pad->parkOver);
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::running);
}

// ---- Stop detector ----

TEST_F(LevelTriggersTest, TheStopDetectorHaltsTheBodyOnceItBarelyMovesForward) {
    GameObject* zone = GameObject::Create("StopZone");
    TriggerBox(zone);
    auto* detector = zone->AddComponent<EasyParkTrigger>();
    // The vehicle gets a child named kAreaName, and the detector's target is that child, not the
    // car's root. The body to be halted is kept separately in carbody.
    GameObject* car = MakeVehicle({0, 0, 80}, false, EasyParkTrigger::kAreaName);
    // Turned by 90 degrees, the car has its length along world x. A detector that measured speed
    // along world z would read 0 at once and park the car during the fast approach.
    car->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    Frames(2);
    // Rolling in along its length, still too fast.
    car->transform()->set_position(Vector3(0, 0, 0));
    Body(car)->set_velocity(car->transform()->forward() * 0.5f);
    Frames(3);
    ASSERT_EQ(detector->target.get(), car->transform()->Find(EasyParkTrigger::kAreaName)->gameObject());
    EXPECT_EQ(detector->carbody.get(), Body(car));
    EXPECT_FALSE(detector->parkOk);
    // Only the forward part counts: 0.05 is slow enough although the total speed is about 3, while
    // 0.5 forward was too fast. The halt then clears the whole velocity, the sideways part
    // included.
    Body(car)->set_velocity(car->transform()->right() * 3 + car->transform()->forward() * 0.05f);
    Frames(1);
    EXPECT_TRUE(detector->parkOk);
    EXPECT_EQ(log.Count("parkok"), 1);
    EXPECT_EQ(Body(car)->velocity(), Vector3(0, 0, 0));
}

// ---- Lane alignment ----

class LaneTriggerTest : public LevelTriggersTest {
protected:
    PositionFixedTrigger* MakeLane() {
        GameObject* go = GameObject::Create("Lane");
        go->transform()->SetPositionAndRotation(Vector3(0, 0, 0), Quaternion::Euler(0, 90, 0));  // along +x
        // After the turn the box's length of 40 runs along world x from -20 to 20 and its width of
        // 6 along z from -3 to 3, so the entry point (-5, 0, 1.5) lies inside.
        TriggerBox(go, {6, 4, 40});
        return go->AddComponent<PositionFixedTrigger>();
    }
    // A car entering at `yaw` degrees off the lane, 1.5 to its side, driving at 10.
    GameObject* Enter(float yawOff) {
        GameObject* car = MakeVehicle({0, 0, 80});
        car->transform()->set_rotation(Quaternion::Euler(0, 90 + yawOff, 0));
        Frames(2);
        car->transform()->set_position(Vector3(-5, 0, 1.5f));
        // Set after the turn, because forward() follows the rotation, and before the frames that
        // detect the entry, so the trigger meets the final heading and speed together.
        Body(car)->set_velocity(car->transform()->forward() * 10);
        Frames(2);
        return car;
    }
};

TEST_F(LaneTriggerTest, SnapsBelowThirtyDegreesOnly) {
    struct Case {
        float off;
        bool snaps;
    };
    // The limit is strict, as 29.9 snaps and 30 does not, and the sign does not matter, as -12
    // snaps too. A snap turns the car to the lane's heading, moves it from z 1.5 to the centre
    // line, and turns the velocity while keeping its size of 10.
    for (const Case c : {Case{29.9f, true}, Case{30.0f, false}, Case{-12, true}, Case{45, false}}) {
        SCOPED_TRACE(c.off);
        PositionFixedTrigger* lane = MakeLane();
        // Cleared after the lane is built, so that the lines counted below belong to this case.
        log.Clear();
        GameObject* car = Enter(c.off);
        EXPECT_EQ(lane->target.get(), car);
        EXPECT_GE(log.Lines().size(), 1u);  // the angle, as a number
        const Vector3 f = car->transform()->forward();
        if (c.snaps) {
            EXPECT_NEAR(f.x, 1, 1e-3);
            EXPECT_NEAR(car->transform()->position().z, 0, 0.05f);
            EXPECT_NEAR(Body(car)->velocity().magnitude(), 10, 0.05f);
            EXPECT_NEAR(Body(car)->velocity().z, 0, 0.05f);
        } else {
            // A car left alone at 30 degrees has a forward x of cos 30, about 0.866, and at 45
            // degrees about 0.707. Both are under 0.9, while a snapped car would read 1.
            EXPECT_LT(f.x, 0.9f);
        }
        // The next case builds its lane and car in the same place, so leftovers would overlap them
        // and take part in its entry.
        DestroyImmediate(car);
        DestroyImmediate(lane->gameObject());
        Frames(1);
    }
}

TEST_F(LaneTriggerTest, WithKeepItRechecksEveryTenthOfASecondAfterTheFirstHalfSecond) {
    PositionFixedTrigger* lane = MakeLane();
    lane->keep = true;
    RunFor(1);  // counting only starts with a target inside
    EXPECT_NEAR(lane->timeToNextCheck(), 0.5f, 1e-6);
    // Ten degrees is under the limit, so the car is aligned on entry. The turn to 110 below then
    // puts it off the lane again, and only a recheck can correct that.
    GameObject* car = Enter(10);
    Body(car)->set_velocity(Vector3(0, 0, 0));
    car->transform()->set_rotation(Quaternion::Euler(0, 110, 0));  // drifts 20° off again
    // Enter has already spent about two frames inside, so 0.3 more stays short of the first 0.5
    // seconds. The further 0.25 brings the total to at least 0.55 and past it.
    RunFor(0.3);
    EXPECT_NEAR(car->transform()->forward().z, -0.342f, 0.01f);  // not yet
    RunFor(0.25);
    EXPECT_NEAR(car->transform()->forward().x, 1, 1e-3);  // re-aligned at 0.5 s
    EXPECT_LE(lane->timeToNextCheck(), 0.1f);
    // Now 20 degrees off to the other side. The 0.12 seconds that follow exceed the 0.1 interval
    // but not the first 0.5, so the car is aligned in time only if the shorter interval has taken
    // over.
    car->transform()->set_rotation(Quaternion::Euler(0, 70, 0));
    RunFor(0.12);
    EXPECT_NEAR(car->transform()->forward().x, 1, 1e-3);
}

// ---- Win, fail and report triggers ----

TEST_F(LevelTriggersTest, TheDeadZoneFailsTheLevelOnAProbeOnly) {
    CarParkGameRule* rule = MakeRule();
    GameObject* zone = GameObject::Create("Dead");
    TriggerBox(zone);
    zone->AddComponent<DeadZone>();
    // A vehicle whose probe is named Bumper enters first and must stay silent. It is left in the
    // zone, so the single TimeOut after the second vehicle arrives also shows that the first is
    // not reported late.
    GameObject* bumper = MakeVehicle({0, 0, 60}, false, "Bumper");
    Frames(2);
    MoveTo(bumper, {0, 0, 0});
    EXPECT_TRUE(sounds().empty());
    GameObject* car = MakeVehicle({0, 0, 60});
    Frames(2);
    MoveTo(car, {0, 0, 0});
    EXPECT_EQ(sounds(), std::vector<std::string>{"TimeOut"});
    MoveTo(car, {0, 0, 60});  // leaving does nothing
    // The sound is heard on entry, but the stopped state is looked for only 2.1 seconds later. A
    // check right after the entry could come too early, and leaving in the meantime does not call
    // the failure off.
    RunFor(2.1);
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
}

TEST_F(LevelTriggersTest, EndAndOutsideTriggersPostForPlayerTaggedColliders) {
    GameObject* listenerObject = GameObject::Create("Listener");
    auto* listener = listenerObject->AddComponent<BusListener>();
    NotificationCenter::DefaultCenter()->AddObserver(listener, "MissionComplete");
    NotificationCenter::DefaultCenter()->AddObserver(listener, "OutSide");
    GameObject* end = GameObject::Create("End");
    end->transform()->set_position(Vector3(100, 0, 0));
    TriggerBox(end);
    end->AddComponent<EndTriger>();
    GameObject* outside = GameObject::Create("Outside");
    outside->transform()->set_position(Vector3(-100, 0, 0));
    TriggerBox(outside);
    outside->AddComponent<OutSideTriger>();

    GameObject* car = MakeVehicle({0, 0, 0});
    Probe(car)->set_tag("Untagged");  // only the body box carries the tag
    // With the body box off, only the untagged probe can touch the trigger. This separates the tag
    // rule of these triggers from the probe rule of the dead zone.
    car->GetComponent<BoxCollider>()->set_enabled(false);
    Frames(2);
    MoveTo(car, {100, 0, 0});
    EXPECT_TRUE(listener->heard.empty());  // the untagged probe alone

    // Switching the box on while the car already stands in the trigger counts as an entry, so
    // MissionComplete is heard without another move.
    car->GetComponent<BoxCollider>()->set_enabled(true);
    Frames(2);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"MissionComplete"});
    MoveTo(car, {-100, 0, 0});
    // The outer parentheses are needed because braces do not protect a comma from the
    // preprocessor, which would split the list into separate macro arguments.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"MissionComplete", "OutSide"}));
}

// ---- The fire level ----

class FireLevelTest : public LevelTriggersTest {
protected:
    // A level script with `fires` fires (one more, inactive, that does not count) and a pad.
    FHLevelDeal* MakeLevel(int fires, bool withPad) {
        GameObject* root = GameObject::Create("FireLevel");
        for (int i = 0; i < fires; ++i) {
            GameObject* f = GameObject::Create("Fire" + std::to_string(i));
            f->transform()->SetParent(root->transform(), false);
            f->AddComponent<FirePoint>();
        }
        GameObject* hidden = GameObject::Create("OldFire");
        hidden->transform()->SetParent(root->transform(), false);
        hidden->AddComponent<FirePoint>();
        hidden->SetActive(false);
        if (withPad) {
            padObject = GameObject::Create("Pad");
            padObject->transform()->SetParent(root->transform(), false);
            auto* pad = padObject->AddComponent<HelicopterParkArea>();
            marker = GameObject::Create("Marker");
            marker->SetActive(false);
            pad->parview = marker;
        }
        // Added last, when the fires and the pad are already children and the spare fire is off,
        // so that the script finds its final hierarchy when it starts in the next frame.
        auto* deal = root->AddComponent<FHLevelDeal>();
        Frames(1);
        return deal;
    }
    // MakeLevel sets these two only when a pad is asked for, and a later call with a pad replaces
    // them, so they refer to the newest level that has one.
    GameObject* padObject = nullptr;
    GameObject* marker = nullptr;
};

TEST_F(FireLevelTest, CountsTheActiveFiresAndHidesThePadUntilTheLastIsOut) {
    FHLevelDeal* deal = MakeLevel(3, true);
    EXPECT_EQ(deal->totalMission, 3);
    EXPECT_EQ(deal->park.get(), padObject);
    EXPECT_FALSE(padObject->activeSelf());
    // MakeLevel switched the marker off, so finding it on shows that the start-up of the level
    // changed it.
    EXPECT_TRUE(marker->activeSelf());

    deal->FinishOneMission();
    deal->FinishOneMission();
    EXPECT_FALSE(padObject->activeSelf());
    deal->FinishOneMission();
    EXPECT_EQ(deal->totalMission, 0);
    EXPECT_TRUE(padObject->activeSelf());
    EXPECT_FALSE(deal->IsInvoking("ShowTip4"));  // the tip belongs to level 2

    deal->FinishOneMission();  // one too many: only the count moves
    // The count is not clamped at zero, so code that reads totalMission has to cope with a
    // negative value.
    EXPECT_EQ(deal->totalMission, -1);
    EXPECT_TRUE(padObject->activeSelf());
}

TEST_F(FireLevelTest, WithoutAPadTheLastFireWinsAndOnLevelTwoTheTipFollows) {
    CarParkGameRule* rule = MakeRule();
    FHLevelDeal* deal = MakeLevel(1, false);
    // Without a pad to land on, there is nothing left to do after the only fire, so the rule must
    // stop at once.
    deal->FinishOneMission();
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);

    Main::Sington()->GetUserData()->set_nowlevel(2);
    FHLevelDeal* second = MakeLevel(1, true);
    second->FinishOneMission();
    // The tip is only scheduled at this point. Because this level has a pad, the last fire reveals
    // it and leaves the win to the landing.
    EXPECT_TRUE(second->IsInvoking("ShowTip4"));
    EXPECT_TRUE(padObject->activeSelf());
}

// Each water volume entering lowers hp by 1; the entry that takes it below 0 puts the fire out
// and reports it once to the fire level above it. Other colliders lower nothing.
TEST_F(FireLevelTest, WaterVolumesPutAFireOutOnTheSixthEntryAndOthersLowerNothing) {
    GameObject* levelRoot = GameObject::Create("FireLevel");
    GameObject* go = GameObject::Create("Fire");
    go->transform()->SetParent(levelRoot->transform(), false);
    TriggerBox(go, {4, 4, 4});
    auto* flames = go->AddComponent<ParticleSystem>();
    auto* fire = go->AddComponent<FirePoint>();
    fire->par = flames;
    GameObject* second = GameObject::Create("Fire2");
    second->transform()->SetParent(levelRoot->transform(), false);
    // This fire stays lit far from the water, so the count goes from 2 to 1. A second report of
    // the first fire would show up as 0.
    second->transform()->set_position(Vector3(0, 0, -200));
    second->AddComponent<FirePoint>();
    auto* deal = levelRoot->AddComponent<FHLevelDeal>();
    flames->Play();
    GameObject* car = MakeVehicle({0, 0, 50});
    GameObject* water = GameObject::Create("waterTrigger");
    water->transform()->set_position(Vector3(0, 0, 50));
    // Gravity is off so that the water keeps its height between the moves and does not sink past
    // the fire's box, which reaches only 2 units down.
    water->AddComponent<Rigidbody>()->set_useGravity(false);
    water->AddComponent<SphereCollider>()->set_isTrigger(true);
    water->AddComponent<WaterVolume>();
    Frames(2);
    EXPECT_EQ(deal->totalMission, 2);

    struct Step {
        GameObject* who;
        int hpAfter;
        bool out;
    };
    // The fire starts at 5 and still burns at 0; the sixth water entry takes it to -1 and puts it
    // out. The last row shows that further water changes nothing, and the car rows repeat the
    // value before them.
    const Step steps[] = {
        {car, 5, false},  {water, 4, false}, {water, 3, false}, {car, 3, false}, {water, 2, false},
        {water, 1, false}, {water, 0, false}, {car, 0, false},  {water, -1, true}, {water, -1, true},
    };
    int i = 0;
    for (const Step& step : steps) {
        // Each step goes in and out again, because a collider left inside would make no new entry
        // the next time.
        MoveTo(step.who, {0, 0, 0});
        MoveTo(step.who, {0, 0, 50});
        EXPECT_EQ(fire->hp, step.hpAfter) << "step " << i;
        EXPECT_EQ(fire->hasOver, step.out) << "step " << i;
        ++i;
    }
    EXPECT_FALSE(flames->isPlaying());
    EXPECT_EQ(deal->totalMission, 1) << "reported once";
}
