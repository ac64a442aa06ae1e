// The helicopter pick-up in "ingame" with the generated helicopter: a level whose second step is
// a patient to lift. The zone's success locks the helicopter and counts the patient; from 0.5 s
// the ladder rises at a quarter speed with the doctor under "CameraCart"; at 4 s the helicopter
// flies again and the next step starts.
#include "engine/anim/Animator.h"
#include "gameplay/level/PlaneHelpNode2.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterComponent.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

class HelicopterPickUpTest : public levelrule::PhysicsLevelTest {
protected:
    // Lays out the same kind of scene as the ambulance test, but with a ParkArea as the zone and
    // StartPlane as the first step, so the level starts with a helicopter.
    void SetUp() override {
        PhysicsLevelTest::SetUp();
        WriteAsset("Level/Test/Steps/PlaneHelp.json", R"({"name": "PlaneHelp",
          "components": [
            {"type": "EasyPrefabNode", "fields": {"assetName": "Level/Test/Steps/PlaneHelp"}},
            {"type": "PlaneHelpNode2", "fields": {
               "parckAre": {"ref": "PlaneHelp/Zone", "component": "ParkArea"},
               "helpPeople": {"ref": "PlaneHelp/People"},
               "patientpos": {"ref": "PlaneHelp/People/PatientSpot"},
               "helpanim": {"ref": "PlaneHelp/People/Helper", "component": "Animator"}}}],
          "children": [
            {"name": "Zone", "components": [{"type": "ParkArea"}]},
            {"name": "People", "children": [{"name": "PatientSpot"},
                                            {"name": "Helper", "components": [{"type": "Animator"}]}]}]})");
        WriteLevel(CarParkGameRule::LevelTemplatePath(1), {{"Level/Test/Steps/StartPlane", "Start"},
                                                           {"Level/Test/Steps/PlaneHelp", "Patient"},
                                                           {"Level/Test/Steps/Checkpoint", "Gate"},
                                                           {"Level/Test/Steps/Success", "Finish"}});
        Player()->set_nowlevel(1);
    }
    static PlaneHelpNode2* Step() { return FindObjectOfType<PlaneHelpNode2>(true); }
    // Gives the name of the camera set-up in force: the one in sfdsave if there is one, otherwise
    // nowFollowData. Without a camera rig it returns an empty string, so a comparison fails with a
    // readable message instead of crashing the test.
    static std::string View(CarParkGameRule* rule) {
        SmoothFollow* rig = rule->followCamera.get();
        if (!rig) return "";
        return rig->sfdsave ? rig->sfdsave->name : rig->nowFollowData.name;
    }
};

TEST_F(HelicopterPickUpTest, TheZoneLiftsThePatientOverTheLadderAndTheNextStepFollowsAt4s) {
    WithGeneratedVehicles();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    TakeControl();
    Seconds(1);
    Helicopter* heli = DriveCarChange::single()->userHelicopter.get();
    ASSERT_TRUE(heli);
    auto* effects = heli->GetComponent<HelicopterComponent>();
    ASSERT_TRUE(effects && effects->Ladderanim && effects->doctor);
    // The figure is looked up with the pool's index, so an index of 2 needs a patients[2]. A
    // shorter list would leave some draws without a figure.
    EXPECT_EQ(effects->patients.size(), DriveCarChange::single()->allPeople.size())
        << "one figure per entry of the patient pool";
    EXPECT_FALSE(effects->Ladderanim->gameObject()->activeSelf()) << "the ladder starts hidden";
    // Set by hand so that the false read after the zone's success can be put down to the pick-up
    // and not to a helicopter that was never usable.
    heli->isCanUse = true;
    PlaneHelpNode2* step = Step();
    ASSERT_TRUE(step && step->isActive);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "0/1");

    log.Clear();
    step->parckAre->succeed = true;
    Frames(1);
    // The zero point for the waits below, read once the pick-up has begun.
    const double start = Now();
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "1/1");
    EXPECT_FALSE(heli->isCanUse);
    EXPECT_TRUE(step->isPlayAnim);
    Frames(2);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "1/1") << "a zone that succeeds again counts nothing";

    // The two frames already run and the two added steps cancel out, so this waits 0.5 s and ends
    // two steps past the mark at which the ladder appears.
    Seconds(0.5 - (Now() - start) + 2 * levelrule::kStep);
    Animator* ladder = effects->Ladderanim.get();
    EXPECT_TRUE(ladder->gameObject()->activeInHierarchy());
    // At a speed of 0.25 a clip takes four times its normal length.
    EXPECT_FLOAT_EQ(ladder->speed(), 0.25f);
    EXPECT_TRUE(ladder->GetCurrentAnimatorStateInfo(0).IsName("LadderAnimation_Up"));
    EXPECT_TRUE(effects->doctor->activeSelf());
    EXPECT_FALSE(heli->isCanUse);
    EXPECT_EQ(View(rule), "CameraCart");
    EXPECT_FALSE(step->helpPeople.get()) << "the bystanders leave at 0.5 s";

    // Checks shortly before the end that the lock still holds and Gate has not begun; the next
    // wait then crosses 4 s by two steps.
    Seconds(3.4 - (Now() - start));
    EXPECT_FALSE(heli->isCanUse);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 0);
    Seconds(4.0 - (Now() - start) + 2 * levelrule::kStep);
    EXPECT_TRUE(heli->isCanUse) << "the helicopter flies again at 4 s";
    // The ladder is hidden and not destroyed, which is why the pointer fetched at 0.5 s can still
    // be used.
    EXPECT_FALSE(ladder->gameObject()->activeSelf());
    EXPECT_FALSE(effects->doctor->activeSelf());
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}

TEST_F(HelicopterPickUpTest, AHelicopterWithoutTheCutSceneCompletesTheStepAtOnce) {
    // The set-up's stand-in helicopter carries no HelicopterComponent.
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    TakeControl();
    Seconds(1);
    PlaneHelpNode2* step = Step();
    ASSERT_TRUE(step && step->isActive);
    step->parckAre->succeed = true;
    // Two frames are far less than the 4 s of the full scene, so the step can pass here only by
    // skipping it.
    Frames(2);
    EXPECT_TRUE(log.HasContaining("has no HelicopterComponent for the pick-up; the step completes at once"));
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}

TEST_F(HelicopterPickUpTest, AFigureListShorterThanThePoolShowsNoFigureAndStillCompletes) {
    WithGeneratedVehicles();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    // A pool of one patient; the helicopter's own list is emptied.
    GameObject* patient = GameObject::Create("Patient");
    patient->AddComponent<Animator>();
    // Replaced before the patient step begins, so that its draw has one possible result, index 0.
    DriveCarChange::single()->allPeople = {patient};
    ASSERT_EQ(DriveCarChange::single()->GetRandomPatient(), patient);  // the switch's last pick
    TakeControl();
    // Emptied after the helicopter is in place and before the step runs. Index 0 against a list of
    // size 0 gives the "0 of 0" in the message expected below.
    DriveCarChange::single()->userHelicopter->GetComponent<HelicopterComponent>()->patients.clear();
    Seconds(1);
    PlaneHelpNode2* step = Step();
    ASSERT_TRUE(step && step->isActive);
    step->parckAre->succeed = true;
    Seconds(0.6);
    EXPECT_TRUE(log.HasContaining("no patient figure 0 of 0"));
    // Brings the total to 4.2 s: the missing figure must neither stop the scene nor keep Gate from
    // starting.
    Seconds(3.6);
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}

TEST_F(HelicopterPickUpTest, TheDrawnPatientsFigureShowsAndAFreezeLockStopsTheLiftWhereItIs) {
    WithGeneratedVehicles();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    TakeControl();
    Seconds(1);
    DriveCarChange* change = DriveCarChange::single();
    Helicopter* heli = change->userHelicopter.get();
    ASSERT_TRUE(heli);
    auto* effects = heli->GetComponent<HelicopterComponent>();
    heli->isCanUse = true;
    PlaneHelpNode2* step = Step();
    ASSERT_TRUE(step && step->isActive && change->NowPeople);
    // Kept from before the pick-up, so the figure checks compare against the draw made when the
    // step began.
    const int drawn = change->NowPeopleIndex;
    ASSERT_LT(drawn, static_cast<int>(effects->patients.size()));
    step->parckAre->succeed = true;
    Seconds(1.0);
    // Goes through the whole list, so it catches a wrong figure as well as a second one left
    // visible beside the right one.
    for (int i = 0; i < static_cast<int>(effects->patients.size()); ++i)
        EXPECT_EQ(effects->patients[i]->activeSelf(), i == drawn) << "figure " << i << " of the pool's pick " << drawn;
    // Equal names show that the helicopter's figures stand in the same order as the pool; equal
    // lengths alone would not prove that.
    EXPECT_EQ(effects->patients[drawn]->name(), change->NowPeople->name());

    // Frozen at 1.0 s with the figure on show. The 6 s that follow must neither finish the lift,
    // hide the figure nor give back control.
    TimeManager::FreezeTime(step->gameObject());
    Seconds(6.0);
    EXPECT_TRUE(step->isActive) << "the lift ran on while frozen";
    EXPECT_FALSE(heli->isCanUse);
    EXPECT_TRUE(effects->patients[drawn]->activeSelf());
    TimeManager::UnFreezeTime(step->gameObject());
    // Enough for the 3 s or so that remain, yet less than the full 4 s, so a lift that restarted
    // from the beginning would still be active here.
    Seconds(3.5);
    EXPECT_FALSE(step->isActive);
    EXPECT_TRUE(heli->isCanUse);
    EXPECT_FALSE(effects->patients[drawn]->activeSelf());
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}
