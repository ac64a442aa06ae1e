// The vehicle switch: creating the player's vehicles, handing control between car and helicopter
// behind the black screen, the panels and markers that follow, and the patient pool.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/CarController.h"
#include "framework/shell/BlackScreen.h"
#include "framework/ports/TimeManager.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "gameplay/vehicles/MiniMapPoint.h"
#include "tests/gameplay/vehicles/switching/SwitchingFixture.h"

using namespace engine;

// Drives the vehicle switch through its whole cycle: a request is logged and checked against the
// current type, waits behind the black screen, and then moves control, map markers, panels and
// camera to the new vehicle. SetUpVehicles hands over a car and a helicopter, and RunFor carries
// game time past the half-second wait, so checks on either side of it tell a pending switch from a
// finished one. Other tests cover vehicle creation from stored or level keys and the drawing of
// patients, which use the same single switch object.
class DriveCarChangeTest : public SwitchingFixture {
protected:
    // A switch with a car and a helicopter handed over, both without control.
    void SetUpVehicles() {
        // The switch must exist before the vehicles are handed over; handing them over takes away
        // their control and hides the helicopter.
        change = DriveCarChange::single();
        car = MakeCar();
        plane = MakeHelicopter();
        change->AddUserCar(car);
        change->AddUserHelicopter(plane);
    }
    CarController* controller() const { return car->GetComponent<CarController>(); }
    Helicopter* heli() const { return plane->GetComponent<Helicopter>(); }
    static bool PointOn(GameObject* vehicle) { return vehicle->GetComponent<MiniMapPoint>()->enabled(); }
    // Counts switches still waiting for their black screen. With no black screen there is nothing
    // waiting, so null counts as zero.
    static int PendingFlashes() {
        BlackScreen* b = BlackScreen::UnSafeInstance();
        return b ? b->pendingCount() : 0;
    }

    // Null until a test fills them. The helpers above follow car and plane without a check, so
    // call those only after the vehicle exists.
    DriveCarChange* change = nullptr;
    GameObject* car = nullptr;
    GameObject* plane = nullptr;
};

TEST_F(DriveCarChangeTest, SingleMakesAnEmptySwitchWhenTheSceneHasNone) {
    DriveCarChange* made = DriveCarChange::single();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "DriveCarChange");
    EXPECT_EQ(made->nowDrivetype, DriveType::nothing);
    EXPECT_TRUE(made->CarUserUI.empty());
    EXPECT_TRUE(made->allPeople.empty());
    EXPECT_EQ(DriveCarChange::single(), made);  // stored, not made twice
    // With an empty patient pool a draw gives null instead of indexing into the list.
    EXPECT_EQ(made->GetRandomPatient(), nullptr);
}

TEST_F(DriveCarChangeTest, HandedOverVehiclesStartWithoutControlAndTheHelicopterHidden) {
    SetUpVehicles();
    EXPECT_EQ(change->userCar.get(), controller());
    EXPECT_FALSE(controller()->canControl);
    EXPECT_EQ(change->userHelicopter.get(), heli());
    EXPECT_FALSE(heli()->isCanUse);
    EXPECT_FALSE(plane->activeSelf());
    EXPECT_TRUE(car->activeSelf());
}

TEST_F(DriveCarChangeTest, RequestsForTheCurrentTypeOrForNothingChangeNothing) {
    SetUpVehicles();
    // The request is logged even though it is refused, so the log line alone does not prove that a
    // switch is coming.
    change->ChangeUserDrive(DriveType::nothing);
    EXPECT_TRUE(log.Has("nothing切换至nothing"));
    // The cast lets through a number that no vehicle here uses; it must queue no black screen
    // either.
    change->ChangeUserDrive(static_cast<DriveType>(7));
    EXPECT_EQ(PendingFlashes(), 0);
    // Well past the half second, so a switch that had been queued by mistake would have happened
    // by now.
    RunFor(1.2);
    EXPECT_EQ(change->nowDrivetype, DriveType::nothing);
    EXPECT_FALSE(controller()->canControl);

    change->ChangeUserDrive(DriveType::car);
    RunFor(0.6);
    ASSERT_EQ(change->nowDrivetype, DriveType::car);
    // Clearing first lets the next check demand that the refused request writes this one line and
    // nothing else.
    log.Clear();
    change->ChangeUserDrive(DriveType::car);  // already driving it
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"car切换至car"});
    EXPECT_EQ(PendingFlashes(), 0);
}

TEST_F(DriveCarChangeTest, TheSwitchTakesEffectHalfASecondOfGameTimeAfterTheRequest) {
    SetUpVehicles();
    change->ChangeUserDrive(DriveType::car);
    EXPECT_TRUE(log.Has("nothing切换至car"));
    EXPECT_EQ(PendingFlashes(), 1);
    // Just short of the wait: the old type and the lack of control must still hold. The next 0.1
    // brings the total to 0.55 and past it.
    RunFor(0.45);
    EXPECT_EQ(change->nowDrivetype, DriveType::nothing);
    EXPECT_FALSE(controller()->canControl);
    RunFor(0.1);
    EXPECT_EQ(change->nowDrivetype, DriveType::car);
    EXPECT_TRUE(controller()->canControl);
    EXPECT_TRUE(PointOn(car));
    EXPECT_FALSE(PointOn(plane));
    // The helicopter was hidden at handover, and a switch to the car must leave it so.
    EXPECT_FALSE(plane->activeSelf());
}

TEST_F(DriveCarChangeTest, TheWaitStandsStillWhileTheGameIsFrozen) {
    SetUpVehicles();
    GameObject* owner = GameObject::Create("Pause");
    change->ChangeUserDrive(DriveType::car);
    // Half of the wait is used up before the freeze, so the test also shows that this part is
    // kept.
    RunFor(0.25);
    TimeManager::FreezeTime(owner);
    // If the wait ran on during the freeze, 0.25 + 2 seconds would be far more than enough to
    // switch.
    RunFor(2);
    EXPECT_EQ(change->nowDrivetype, DriveType::nothing);
    // The same owner that froze time has to release it.
    TimeManager::UnFreezeTime(owner);
    // 0.25 before the freeze plus 0.3 after it is 0.55, so the wait resumes where it stopped and
    // does not start again.
    RunFor(0.3);
    EXPECT_EQ(change->nowDrivetype, DriveType::car);
}

TEST_F(DriveCarChangeTest, ASecondRequestBeforeTheSwitchIsCheckedAgainstTheOldType) {
    SetUpVehicles();
    change->ChangeUserDrive(DriveType::car);
    RunFor(0.2);
    // The current type changes only when the switch takes effect, so a repeated request in the
    // meantime is not seen as a repeat.
    change->ChangeUserDrive(DriveType::car);  // still "nothing": accepted, joins the first
    EXPECT_TRUE(log.Has("nothing切换至car"));
    EXPECT_EQ(PendingFlashes(), 2);
    // This is 0.55 seconds after the first request but only 0.35 after the second. An empty queue
    // therefore means the second did not keep a wait of its own.
    RunFor(0.35);  // the first half time runs both
    EXPECT_EQ(change->nowDrivetype, DriveType::car);
    EXPECT_EQ(PendingFlashes(), 0);
}

TEST_F(DriveCarChangeTest, SwitchingToTheHelicopterLeavesTheCarInTheWorldWithoutControl) {
    SetUpVehicles();
    change->ChangeUserDrive(DriveType::car);
    RunFor(0.6);
    // Turned on by hand so that the switch has a light to turn off when the car loses control.
    car->GetComponent<CarComponent>()->isPlayLight = true;
    // Recorded before the switch, to prove that leaving the car does not move it.
    const Vector3 parked = car->transform()->position();

    change->ChangeUserDrive(DriveType::plane);
    EXPECT_TRUE(log.Has("car切换至plane"));
    RunFor(0.6);
    EXPECT_EQ(change->nowDrivetype, DriveType::plane);
    EXPECT_TRUE(heli()->isCanUse);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_TRUE(PointOn(plane));
    EXPECT_FALSE(controller()->canControl);
    EXPECT_FALSE(car->GetComponent<CarComponent>()->isPlayLight);
    EXPECT_FALSE(PointOn(car));
    EXPECT_TRUE(car->activeSelf());  // stays where it is, visible
    EXPECT_EQ(car->transform()->position(), parked);

    // The way back is not symmetrical: the car stayed visible when it was left, but the helicopter
    // is hidden again.
    change->ChangeUserDrive(DriveType::car);
    RunFor(0.6);
    EXPECT_TRUE(controller()->canControl);
    EXPECT_FALSE(heli()->isCanUse);
    EXPECT_FALSE(plane->activeSelf());
    EXPECT_TRUE(PointOn(car));
    EXPECT_FALSE(PointOn(plane));
}

TEST_F(DriveCarChangeTest, WhileFlyingAHiddenHelicopterIsShownAgainEachFrame) {
    SetUpVehicles();
    change->ChangeUserDrive(DriveType::plane);
    RunFor(0.6);
    // Hides the helicopter from outside while the current type is still plane; no new request is
    // made.
    plane->SetActive(false);
    log.Clear();
    // One frame is enough for it to come back, and the log line must appear once, since it is
    // already visible afterwards.
    Frames(1);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_EQ(log.Count("显示飞机False"), 1);
}

TEST_F(DriveCarChangeTest, PanelsFollowTheVehicleUnderControl) {
    SetUpVehicles();
    GameObject* carPanel = GameObject::Create("CarPanel");
    GameObject* planePanel = GameObject::Create("PlanePanel");
    // Panels are added straight to the lists after the handover, so the switch has to read the
    // lists when it takes effect.
    change->CarUserUI.push_back(carPanel);
    change->PlaneUserUI.push_back(planePanel);
    change->PlaneUserUI.push_back(nullptr);  // a panel gone with its scene is skipped

    change->ChangeUserDrive(DriveType::car);
    RunFor(0.6);
    EXPECT_TRUE(carPanel->activeSelf());
    EXPECT_FALSE(planePanel->activeSelf());

    change->ChangeUserDrive(DriveType::plane);
    RunFor(0.6);
    EXPECT_FALSE(carPanel->activeSelf());
    EXPECT_TRUE(planePanel->activeSelf());

    // This changes only the panels: the helicopter stays the current vehicle, and the second call
    // brings them back.
    change->UIShowOrHide(DriveType::plane, false);  // a cut-scene hides the current panels
    EXPECT_FALSE(planePanel->activeSelf());
    change->UIShowOrHide(DriveType::plane, true);
    EXPECT_TRUE(planePanel->activeSelf());
}

TEST_F(DriveCarChangeTest, ASwitchToAMissingVehicleKeepsTheCurrentOne) {
    change = DriveCarChange::single();
    car = MakeCar();
    change->AddUserCar(car);
    change->ChangeUserDrive(DriveType::car);
    RunFor(0.6);
    // The request names a valid type that differs from the current one; what is missing is the
    // vehicle, so the car must still have control after the wait.
    change->ChangeUserDrive(DriveType::plane);  // this level has no helicopter
    RunFor(0.6);
    EXPECT_EQ(change->nowDrivetype, DriveType::car);
    EXPECT_TRUE(controller()->canControl);
    EXPECT_TRUE(log.HasContaining("there is no helicopter"));
}

// The patient draws come from the one random source: the same seed picks the same patients.
TEST_F(DriveCarChangeTest, TheSameSeedPicksTheSamePatients) {
    change = DriveCarChange::single();
    // Four patients give each draw four possible indexes, and twenty draws make a sequence long
    // enough to compare.
    for (int i = 0; i < 4; ++i) change->allPeople.push_back(GameObject::Create("Patient" + std::to_string(i)));
    auto draw = [&](uint32_t seed) {
        // Seeding inside the helper restarts the sequence on each call, however many draws came
        // before.
        engine::Random::InitState(seed);
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) {
            change->GetRandomPatient();
            // The index is compared because it identifies the pick directly; the returned object
            // is not needed.
            picks.push_back(change->NowPeopleIndex);
        }
        return picks;
    };
    const std::vector<int> first = draw(9);
    // The second run begins with a patient still out from the first. An equal sequence shows that
    // the pick does not depend on who is current.
    EXPECT_EQ(draw(9), first);
    EXPECT_NE(draw(10), first);
}

TEST_F(DriveCarChangeTest, ThePreviousPatientGoesBackUnderTheSwitchAndDrawsAreUniform) {
    change = DriveCarChange::single();
    for (int i = 0; i < 3; ++i) change->allPeople.push_back(GameObject::Create("Patient" + std::to_string(i)));
    // A fixed seed makes the run repeatable, so the coverage check at the end cannot fail by
    // chance from one run to the next.
    DriveCarChange::SeedRandom(7);

    GameObject* first = change->GetRandomPatient();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(change->NowPeople.get(), first);
    EXPECT_EQ(change->allPeople[static_cast<size_t>(change->NowPeopleIndex)].get(), first);
    // Shown and moved away on purpose; otherwise the later checks for hidden and back at the
    // origin could pass without the return happening.
    first->SetActive(true);
    first->transform()->set_position(Vector3(40, 0, 40));

    // Drawing again is what returns the earlier patient: it is put under the switch, its local
    // position is zeroed and it is hidden.
    change->GetRandomPatient();
    EXPECT_EQ(first->transform()->parent(), change->transform());
    EXPECT_EQ(first->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(first->activeSelf());

    std::set<int> seen;
    // The asserts keep the index within 0 to 2, the valid range for three patients. With equal
    // chances, 200 draws would miss one of them with a probability of about 3 * (2/3)^200, which
    // is practically zero.
    for (int i = 0; i < 200; ++i) {
        change->GetRandomPatient();
        ASSERT_GE(change->NowPeopleIndex, 0);
        ASSERT_LT(change->NowPeopleIndex, 3);
        seen.insert(change->NowPeopleIndex);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DriveCarChangeTest, AStoredVehicleKeyOutsideTheCatalogueFallsBackToTheDefault) {
    // Only the default car and the default helicopter get an asset, so these are the ones a
    // fallback has to load.
    WriteAsset("Car/car1.json", R"({"name": "car1", "tag": "Player",
        "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "CarController"}]})");
    WriteAsset("Plane/plane1.json", R"({"name": "plane1", "tag": "Player", "components": [{"type": "Helicopter"}]})");
    auto user = Main::Sington()->GetUserData();
    GameObject* spot = GameObject::Create("Spot");
    spot->transform()->SetPositionAndRotation(Vector3(3, 0, 9), Quaternion::Euler(0, 90, 0));

    // A helicopter key, a relative path and a key that already carries its folder are all treated
    // like an unknown car: the stored text has to match a catalogue key.
    for (const char* stored : {"car99", "", "plane1", "../gde_data", "Car/car2"}) {
        SCOPED_TRACE(stored);
        user->set_nowCar(stored);
        // Cleared per round, so the fallback message has to come from this key and not from an
        // earlier one.
        log.Clear();
        GameObject* made = DriveCarChange::single()->CreateCar(spot->transform());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), "car1(Clone)");
        EXPECT_TRUE(log.Has("创建汽车"));
        EXPECT_TRUE(log.HasContaining("is not in the catalogue; using 'Car/car1'"));
        // The car takes its place from the spot that was passed in, which stands at z = 9.
        EXPECT_NEAR(made->transform()->position().z, 9, 1e-4);
        ASSERT_NE(made->GetComponent<CarController>(), nullptr);
        EXPECT_FALSE(made->GetComponent<CarController>()->canControl);
        // Removed at once so that the next round does not start with the previous car in the
        // scene.
        DestroyImmediate(made);
    }

    user->set_nowPlane("plane42");
    GameObject* heliMade = DriveCarChange::single()->CreatePlane();
    EXPECT_EQ(heliMade->name(), "plane1(Clone)");
    // A created helicopter is already hidden, just like one that is handed over by a caller.
    EXPECT_FALSE(heliMade->activeSelf());
    EXPECT_TRUE(log.HasContaining("is not in the catalogue; using 'Plane/plane1'"));
}

// A level that brings its own car (the bus) gets that car whatever the player drives; without one
// the player's own; a key the catalogue lacks falls back as a stored one does.
TEST_F(DriveCarChangeTest, ALevelsOwnCarKeyComesBeforeThePlayersCar) {
    for (const char* key : {"car1", "car4"})
        WriteAsset(std::string("Car/") + key + ".json", std::string(R"({"name": ")") + key + R"(", "tag": "Player",
            "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "CarController"}]})");
    // car1 is the player's car and also the catalogue default, so the name of the result cannot
    // tell those two routes apart. The fallback column does that through the log.
    Main::Sington()->GetUserData()->set_nowCar("car1");
    GameObject* spot = GameObject::Create("Spot");
    struct Case {
        const char* levelKey;
        const char* made;
        bool fallback;
    };
    // car4 is in the catalogue and wins over the player's car. car77 is not, so car1 is made and
    // the message is logged.
    const Case cases[] = {{"car4", "car4(Clone)", false}, {"", "car1(Clone)", false}, {"car77", "car1(Clone)", true},
                          {"../gde_data", "car1(Clone)", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelKey);
        log.Clear();
        GameObject* made = DriveCarChange::single()->CreateCar(spot->transform(), c.levelKey);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), c.made);
        EXPECT_EQ(log.HasContaining("is not in the catalogue"), c.fallback);
        EXPECT_FALSE(made->GetComponent<CarController>()->canControl);
        DestroyImmediate(made);
    }
}

TEST_F(DriveCarChangeTest, TheLevelRuleAndTheFollowCameraFollowTheSwitch) {
    GameObject* ruleObject = GameObject::Create("GameRule");
    // Kept inactive until the fields are set, so the rule wakes with its camera and lists in
    // place.
    ruleObject->SetActive(false);
    auto* rule = ruleObject->AddComponent<CarParkGameRule>();
    rule->EditorLevel = true;  // nothing to build
    auto* follow = GameObject::Create("CameraRig")->AddComponent<SmoothFollow>();
    for (const char* name : {"Camera", "Camera1", "PlaneCam"}) {
        SmoothFollowData view;
        view.name = name;
        follow->cameraList.push_back(view);
    }
    rule->followCamera = follow;
    // Camera1 comes first here but second in the follow camera's own list. Index 0 must therefore
    // lead to the view by name and not by position in that list.
    rule->cameraList = {"Camera1", "Camera"};
    rule->cameraListPlane = {"PlaneCam"};
    ruleObject->SetActive(true);
    SetUpVehicles();
    // The frame lets the rule start up before the switch is asked for it.
    Frames(1);
    EXPECT_EQ(DriveCarChange::carrule(), rule);

    // Set away from 0 so that the reset made by the switch can be seen.
    rule->nowCameraIndex = 1;
    change->ChangeUserDrive(DriveType::car);
    RunFor(0.6);
    EXPECT_EQ(rule->userCar.get(), car);
    EXPECT_EQ(rule->nowCameraIndex, 0);
    EXPECT_EQ(follow->target.get(), car->transform());
    EXPECT_EQ(follow->nowFollowData.name, "Camera1");

    rule->nowCameraIndex = 1;
    change->ChangeUserDrive(DriveType::plane);
    RunFor(0.6);
    // The rule's userCar holds whichever vehicle is under control, so after this switch it is the
    // helicopter.
    EXPECT_EQ(rule->userCar.get(), plane);
    EXPECT_EQ(rule->nowCameraIndex, 0);
    EXPECT_EQ(follow->target.get(), plane->transform());
    EXPECT_EQ(follow->nowFollowData.name, "PlaneCam");

    // With no car view to choose, the target still moves to the car while the view data stays at
    // PlaneCam, and a message is logged.
    rule->cameraList.clear();  // no set-ups: the view stays, the switch still happens
    change->ChangeUserDrive(DriveType::car);
    RunFor(0.6);
    EXPECT_EQ(change->nowDrivetype, DriveType::car);
    EXPECT_EQ(follow->target.get(), car->transform());
    EXPECT_EQ(follow->nowFollowData.name, "PlaneCam");
    EXPECT_TRUE(log.HasContaining("no car camera set-ups"));
}
