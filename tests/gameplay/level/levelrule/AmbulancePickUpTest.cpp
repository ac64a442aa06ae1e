// The ambulance pick-up in "ingame" with the generated "Car/car1": a level whose second step is a
// patient pick-up. The zone's success counts the patient at once and locks the car; from 0.5 s
// the stretcher scene shows under "CameraDanjia" with the panel hidden and the bystanders gone;
// at 4 s the car drives again and the next step starts.
#include "engine/anim/Animator.h"
#include "engine/vehicle/CarController.h"
#include "gameplay/level/ParkHelpNode1.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "gameplay/vehicles/TruckUi.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

// Starts a patient pick-up by setting the zone's success flag by hand, then samples the rule, car,
// camera and panel at chosen moments of the cut-scene. The set-up just writes assets and the level
// number, so a test can still replace the level template or pick another car, as long as it does
// so before DriveToThePatientStep loads the scene. From then on the tests share the live scene:
// the step found in it, the current patient held by DriveCarChange, and the log, whose "Mission
// step: Gate" entry shows that the pick-up has handed over.
class AmbulancePickUpTest : public levelrule::PhysicsLevelTest {
protected:
    // The base set-up runs first, then the level is written over its assets. Each ref in the JSON
    // is a path from the prefab's root, so renaming a node such as People means changing the refs
    // that pass through it.
    void SetUp() override {
        PhysicsLevelTest::SetUp();
        // The accident scene: the zone beside the patient, the bystanders, the patient's spot.
        WriteAsset("Level/Test/Steps/AmbulanceHelp.json", R"({"name": "AmbulanceHelp",
          "components": [
            {"type": "EasyPrefabNode", "fields": {"assetName": "Level/Test/Steps/AmbulanceHelp"}},
            {"type": "ParkHelpNode1", "fields": {
               "parckAre": {"ref": "AmbulanceHelp/Zone", "component": "ParkCarArea"},
               "helpPeople": {"ref": "AmbulanceHelp/People"},
               "patientpos": {"ref": "AmbulanceHelp/People/PatientSpot"},
               "helpanim": {"ref": "AmbulanceHelp/People/Helper", "component": "Animator"}}}],
          "children": [
            {"name": "Zone", "position": [0, 0, 30], "components": [{"type": "ParkCarArea"}]},
            {"name": "People", "children": [{"name": "PatientSpot"},
                                            {"name": "Helper", "components": [{"type": "Animator"}]}]}]})");
        // The steps are played in list order. Gate stands directly after Patient so that its start
        // in the log marks the end of the pick-up.
        WriteLevel(CarParkGameRule::LevelTemplatePath(1), {{"Level/Test/Steps/StartCar", "Start"},
                                                           {"Level/Test/Steps/AmbulanceHelp", "Patient"},
                                                           {"Level/Test/Steps/Checkpoint", "Gate"},
                                                           {"Level/Test/Steps/Success", "Finish"}});
        Player()->set_nowlevel(1);
    }
    // "ingame" with the generated vehicles, 1.5 s on: the patient step has begun. Null (and no
    // time run) when the scene has no rule.
    CarParkGameRule* DriveToThePatientStep() {
        WithGeneratedVehicles();
        CarParkGameRule* rule = LoadIngame();
        if (rule) Seconds(1.5);
        return rule;
    }
    static ParkHelpNode1* Step() { return FindObjectOfType<ParkHelpNode1>(true); }
    // False means either a hidden panel or no TruckUi at all. A test that expects a hidden panel
    // should therefore first assert that it is shown, as the first test does before the pick-up.
    static bool PanelShown() {
        auto* ui = FindObjectOfType<TruckUi>(true);
        return ui && ui->gameObject()->activeInHierarchy();
    }
};

TEST_F(AmbulancePickUpTest, TheZoneStartsTheStretcherSceneAndTheNextStepFollowsAt4s) {
    CarParkGameRule* rule = DriveToThePatientStep();
    ASSERT_TRUE(rule);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "0/1");
    ParkHelpNode1* step = Step();
    ASSERT_TRUE(step);
    ASSERT_TRUE(step->isActive);
    auto* car = rule->userCar->GetComponent<CarController>();
    ASSERT_TRUE(car && car->GetComponent<CarComponent>());
    ASSERT_TRUE(PanelShown());
    GameObject* people = step->helpPeople.get();
    ASSERT_TRUE(people);

    // Empties the log so that the later counts cover just what happens from the zone's success
    // onwards.
    log.Clear();
    // Setting the flag replaces driving into the zone. The step reacts when it next updates, so
    // one frame has to run before anything is checked.
    step->parckAre->succeed = true;
    Frames(1);
    // Taken after the frame that begins the pick-up. Later waits subtract the time already spent
    // since this moment, so extra frames in between do not shift the checkpoints.
    const double start = Now();
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "1/1") << "counted when the pick-up begins";
    EXPECT_FALSE(car->canControl);
    EXPECT_TRUE(step->isAnim);

    // A zone that succeeds again counts and starts nothing.
    Frames(2);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "1/1");

    // Two frames have passed since the start, so this waits 0.5 s less one step and lands one step
    // after the 0.5 s mark, when the stretcher scene should be up.
    Seconds(0.5 - (Now() - start) + levelrule::kStep);
    EXPECT_EQ(rule->followCamera->nowFollowData.name, "CameraDanjia");
    EXPECT_FALSE(step->helpPeople.get()) << "the bystanders leave at 0.5 s";
    EXPECT_FALSE(PanelShown()) << "the panel hides with the stretcher scene";
    EXPECT_FALSE(car->canControl);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 0);

    // Together with the next wait this brackets the end of the scene: the car must still be locked
    // at 3.4 s and free two steps after 4.0 s.
    Seconds(3.4 - (Now() - start));
    EXPECT_FALSE(car->canControl) << "still in the cut-scene at 3.4 s";
    EXPECT_FALSE(PanelShown());
    Seconds(4.0 - (Now() - start) + 2 * levelrule::kStep);
    EXPECT_TRUE(car->canControl) << "the car drives again at 4 s";
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "1/1");
    // The patient is deactivated, not destroyed, so NowPeople can still be dereferenced here.
    // activeSelf reads the figure's own flag, so a hidden parent alone would not satisfy the
    // check.
    EXPECT_FALSE(DriveCarChange::single()->NowPeople->activeSelf()) << "the patient is hidden after the scene";
}

TEST_F(AmbulancePickUpTest, ThePatientDrawnFromThePoolLiesOnTheStretcher) {
    // The shipped accident scene in place of the set-up's bare one.
    WriteLevel(CarParkGameRule::LevelTemplatePath(1), {{"Level/Test/Steps/StartCar", "Start"},
                                                       {"Level/Steps/ParkHelp", "Patient"},
                                                       {"Level/Test/Steps/Checkpoint", "Gate"},
                                                       {"Level/Test/Steps/Success", "Finish"}});
    // Chosen before the scene loads, because the checks below need a car whose CarComponent has
    // the stretcher, the doctor and a place for the patient.
    Player()->set_nowCar("car5");  // the ambulance
    CarParkGameRule* rule = DriveToThePatientStep();
    ASSERT_TRUE(rule);
    DriveCarChange* change = DriveCarChange::single();
    GameObject* patient = change->NowPeople.get();
    ASSERT_TRUE(patient) << "the step draws its patient from the pool of \"ingame\"";
    // The pointer and the index must describe the same draw, or code that goes by the index would
    // show another person.
    EXPECT_EQ(patient, change->allPeople[change->NowPeopleIndex].get());
    ParkHelpNode1* step = Step();
    ASSERT_TRUE(step && step->isActive);
    EXPECT_TRUE(patient->activeInHierarchy());
    EXPECT_LT(Vector3::Distance(patient->transform()->position(), step->patientpos->position()), 1e-3f);
    ASSERT_TRUE(step->helpanim && step->helpPeople);
    EXPECT_EQ(patient->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "BenchLieDown");
    EXPECT_EQ(step->helpanim->GetCurrentAnimatorStateInfo(0).name, "CPRChest");

    auto* effects = rule->userCar->GetComponent<CarComponent>();
    ASSERT_TRUE(effects && effects->patientpos && effects->DoctorAndDanjia && effects->doctoranim);
    step->parckAre->succeed = true;
    Seconds(1.0);
    // Two fields are named patientpos: the step's is the spot at the accident, the car's is the
    // place on the stretcher. Comparing the parent shows that the figure is attached to the car
    // and not merely moved near it.
    EXPECT_EQ(patient->transform()->parent(), effects->patientpos.get()) << "on the stretcher";
    EXPECT_TRUE(patient->activeInHierarchy());
    EXPECT_TRUE(effects->DoctorAndDanjia->activeInHierarchy());
    EXPECT_EQ(effects->doctoranim->GetCurrentAnimatorStateInfo(0).name, "BenchSittingIdle");
    EXPECT_FALSE(log.HasContaining("no current patient"));
    // With the 1.0 s already run this reaches 4.2 s, just past the end of the scene.
    Seconds(3.2);
    EXPECT_FALSE(patient->activeSelf());
    EXPECT_FALSE(effects->DoctorAndDanjia->activeSelf());
}

TEST_F(AmbulancePickUpTest, AMissingCurrentPatientPlaysThePickUpWithoutAFigure) {
    CarParkGameRule* rule = DriveToThePatientStep();
    ASSERT_TRUE(rule);
    ParkHelpNode1* step = Step();
    ASSERT_TRUE(step && step->isActive);
    // The figure drawn is gone by the time the stretcher scene asks for it.
    DriveCarChange::single()->NowPeople = nullptr;
    step->parckAre->succeed = true;
    Seconds(1.0);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "1/1");
    // A count of exactly one also shows that the missing patient is reported once and not on every
    // frame of the scene.
    EXPECT_EQ(log.CountContaining("no current patient for the stretcher scene"), 1);
    Seconds(3.2);
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}

TEST_F(AmbulancePickUpTest, AFreezeLockStopsTheCutSceneWhereItIs) {
    CarParkGameRule* rule = DriveToThePatientStep();
    ASSERT_TRUE(rule);
    ParkHelpNode1* step = Step();
    ASSERT_TRUE(step && step->isActive);
    auto* car = rule->userCar->GetComponent<CarController>();
    step->parckAre->succeed = true;
    Seconds(1.0);
    ASSERT_EQ(rule->followCamera->nowFollowData.name, "CameraDanjia");
    // The lock is taken 1.0 s into the scene, and the 6.0 s that follow would carry an unfrozen
    // scene well past its 4 s end. UnFreezeTime below is given the same object.
    TimeManager::FreezeTime(step->gameObject());
    Seconds(6.0);
    EXPECT_TRUE(step->isActive) << "the cut-scene ran on while frozen";
    EXPECT_FALSE(car->canControl);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 0);
    TimeManager::UnFreezeTime(step->gameObject());
    // About 3 s of the scene remain, so 3.5 s is enough if it resumes where it stopped, but too
    // short if it began again from zero.
    Seconds(3.5);
    EXPECT_FALSE(step->isActive);
    EXPECT_TRUE(car->canControl);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}
