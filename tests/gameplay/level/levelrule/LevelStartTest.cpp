// Starting a level in the play scene: which template is built, the clock and car values it
// starts with, the command line's level choice, a missing template, the patient counter, the
// vehicle recovery and the camera views the rule switches between.
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDECarData.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/LevelChoice.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

// Prepares a level's template, record and number, loads the play scene and checks the state the
// rule ends up in. Successful starts are compared with the record and car data; failed ones are
// recognised by the stop state, the log line and the scene asked for next. The later cases go on
// to drive the running rule through its own calls, such as recovery and camera changes. No physics
// is installed here, so a vehicle stays exactly where a test puts it.
class LevelStartTest : public levelrule::LevelRuleTest {};

TEST_F(LevelStartTest, ThePlaySceneBuildsTheCurrentLevelWithoutAnyError) {
    WriteCheckpointLevel(4);
    levelrule::LevelValues values;
    values.Time = 95;
    SetLevelRecord(4, values);
    Player()->set_nowlevel(4);
    // Drops what was logged so far, so the check below judges only the lines written during the
    // load.
    log.Clear();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    for (const LogLine& line : log.Lines())
        EXPECT_LT(line.level, LogLevel::Error) << line.text << " (" << line.context << ")";
    EXPECT_EQ(rule->level, 4);
    // Stops the test here if no level was built, since the next line reads through the pointer.
    ASSERT_TRUE(rule->nowLevelData);
    EXPECT_EQ(rule->nowLevelData->assetName, "Level/Level4");
    // The clock is already running when LoadIngame returns, so a little of the 95 s is gone.
    EXPECT_NEAR(rule->time, 95, 0.5);
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::running);
    EXPECT_FALSE(rule->isFreeMode);
    EXPECT_TRUE(FindEvenInactive("ProModeShow")->activeSelf());
    EXPECT_FALSE(FindEvenInactive("FreeModeShow")->activeSelf());
    EXPECT_TRUE(log.Has("Mission step: Start"));
    // Gate being logged as well shows that the start step finished by itself and handed over to
    // the checkpoint.
    EXPECT_TRUE(log.Has("Mission step: Gate"));
    auto car = GDEDataExtensions::TryGetCustom<GDECarData>(Player()->nowCar());
    ASSERT_TRUE(car);
    EXPECT_FLOAT_EQ(rule->scoreScale, car->scoreAd());
    EXPECT_FLOAT_EQ(rule->currentCarOil, car->oil());
}

TEST_F(LevelStartTest, AMissingLevelTemplateIsNamedAndThePlayerGoesBackToTheGarage) {
    // Needed because the generated content might otherwise supply the level this test wants to be
    // absent.
    WithoutGeneratedLevels();
    Player()->set_nowlevel(5);  // no "Level/Level5" anywhere
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    EXPECT_TRUE(log.Has("Level template Level/Level5 is missing; back to the garage"));
    EXPECT_EQ(Loading::loadName, "Garage");
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    // The pointer stays empty, so code that runs after a failed start can't count on a level being
    // there.
    EXPECT_FALSE(rule->nowLevelData);
}

TEST_F(LevelStartTest, ACurrentLevelWithoutARecordIsNamedAndThePlayerGoesBackToTheGarage) {
    Player()->set_nowlevel(41);  // saved data past the last level record
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    EXPECT_TRUE(log.Has("Level record for level 41 is missing; back to the garage"));
    EXPECT_EQ(Loading::loadName, "Garage");
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    // Runs on after the failure, because the components keep updating until the scene is really
    // left.
    RunFor(0.5);  // the HUD's star readout and the rule's frame find no record and carry on
}

TEST_F(LevelStartTest, CommandLineLevelChoiceSetsTheLevelTheSceneBuilds) {
    struct Case {
        int level;
        bool accepted;
    };
    // The order matters: 7 is accepted first, so the three refusals must leave 7 in place, and the
    // final 1 shows that a valid choice still works after them.
    const Case cases[] = {{7, true}, {0, false}, {-3, false}, {999, false}, {1, true}};
    for (const Case& c : cases) {
        const int before = Player()->nowlevel();
        // Cleared for each case, so a refusal logged for an earlier number can't satisfy a later
        // check.
        log.Clear();
        EXPECT_EQ(LevelChoice::SetCurrentLevel(c.level), c.accepted) << c.level;
        EXPECT_EQ(Player()->nowlevel(), c.accepted ? c.level : before) << c.level;
        if (!c.accepted)
            EXPECT_TRUE(log.HasContaining("Level " + std::to_string(c.level) + " has no record")) << c.level;
    }
    WriteCheckpointLevel(7);
    // The loop ended on level 1, so 7 has to be chosen again before the load.
    ASSERT_TRUE(LevelChoice::SetCurrentLevel(7));
    // The choice is in the preferences at once, without a separate save by the caller.
    EXPECT_EQ(PlayerPrefs::GetInt("UserData_nowlevel"), 7);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->level, 7);
    ASSERT_TRUE(rule->nowLevelData);
    EXPECT_EQ(rule->nowLevelData->assetName, "Level/Level7");
}

TEST_F(LevelStartTest, PatientCounterCountsTheActiveRescueSteps) {
    // Whole pick-up steps: a zone, the bystanders with one giving first aid, the patient's spot.
    auto pickUp = [](const std::string& name, const std::string& step, const std::string& zone, bool active) {
        return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": [{"type": "EasyPrefabNode"}, {"type": ")" + step + R"(", "fields": {
                  "parckAre": {"ref": ")" + name + R"(/Zone", "component": ")" + zone + R"("},
                  "helpPeople": {"ref": ")" + name + R"(/People"},
                  "patientpos": {"ref": ")" + name + R"(/People/Spot"},
                  "helpanim": {"ref": ")" + name + R"(/People/Helper", "component": "Animator"}}}],
                "children": [{"name": "Zone", "components": [{"type": ")" + zone + R"("}]},
                             {"name": "People", "children": [{"name": "Spot"},
                               {"name": "Helper", "components": [{"type": "Animator"}]}]}]})";
    };
    WriteAsset("Steps/Ambulance.json", pickUp("Ambulance", "ParkHelpNode1", "ParkCarArea", true));
    WriteAsset("Steps/Ladder.json", pickUp("Ladder", "PlaneHelpNode2", "ParkArea", true));
    WriteAsset("Steps/LadderOff.json", pickUp("LadderOff", "PlaneHelpNode2", "ParkArea", false));
    // The same Ladder template appears twice under different node names and must count twice.
    // LadderOff differs from it only in being inactive.
    WriteLevel("Level/Level2", {{"Level/Test/Steps/StartPlane", "Start"},
                                {"Level/Test/Steps/Checkpoint", "Gate"},
                                {"Steps/Ambulance", "Street"},
                                {"Steps/Ladder", "Roof"},
                                {"Steps/Ladder", "Bridge"},
                                {"Steps/LadderOff", "Unused"},
                                {"Level/Test/Steps/Success", "Finish"}});
    Player()->set_nowlevel(2);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    Seconds(0.2);
    // Ambulance, Roof and Bridge make 3. The inactive step is left out, and so are the start,
    // checkpoint and success steps, which have no patient.
    EXPECT_EQ(rule->MaxpaitentsNum, 3);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "0/3");
    // The argument is an amount to add, and the text is refreshed within the call, as no frame
    // runs before the next check.
    rule->ChangePaitentsNum(1);
    EXPECT_EQ(TextOf(rule->paitentsNum.get()), "1/3");
}

TEST_F(LevelStartTest, RecoveryPutsTheVehicleOnTheRecoveryPoseAndIgnoresPressesDuringTheHold) {
    WriteCheckpointLevel(1);
    Player()->set_nowlevel(1);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(rule->trafficSystem);
    // Gives the recovery pose as a position and Euler angles, here a quarter turn about the
    // vertical axis.
    rule->trafficSystem->FreashPoint(Vector3(5, 0, 5), Vector3(0, 90, 0));
    Transform* car = rule->userCar->transform();
    // Far from the recovery pose, so the later position can only come from the recovery.
    car->set_position(Vector3(100, 3, 100));
    rule->RecoverCarPosition();
    rule->RecoverCarPosition();  // twice before the screen is black: the same pose
    ASSERT_TRUE(RunUntil([&] { return rule->isRecovering; }, 2));
    // The vehicle is set down one unit above the stored point, y 0 becoming 1, while x and z are
    // kept.
    EXPECT_EQ(car->position(), Vector3(5, 1, 5));
    EXPECT_NEAR(car->eulerAngles().y, 90, 1e-3);
    // Holds only in the frame of the move. RunUntil returns right after the frame in which the
    // flag is set, so no time has passed since.
    EXPECT_FLOAT_EQ(rule->retime, Time::time());

    // Moves the car away by hand, so that a second recovery would be visible.
    car->set_position(Vector3(50, 0, 50));
    rule->RecoverCarPosition();  // during the 0.1 s hold: ignored
    // 0.15 s rounds to 5 frames (0.156 s), just longer than the hold.
    Seconds(0.15);
    EXPECT_FALSE(rule->isRecovering);
    // Leaves time for a press that was merely delayed to take effect; it would put the car back at
    // (5, 1, 5).
    Seconds(1.5);
    EXPECT_EQ(car->position(), Vector3(50, 0, 50));
}

TEST_F(LevelStartTest, CameraViewsCycleWithinTheVehiclesListAndSpecialViewsPauseTheCycle) {
    WriteCheckpointLevel(1);
    Player()->set_nowlevel(1);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    // The views checked below are those of the helicopter's list, so it must be under control
    // first.
    TakeControl();
    SmoothFollow* follow = rule->followCamera.get();
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->nowFollowData.name, "Camera");

    // Starting from index 0, the four changes give 1, 2, 0 and 1. The third one tests the wrap at
    // the end of the list.
    const char* cycle[] = {"Cam2", "FristView", "Camera", "Cam2"};
    int expectedIndex = 0;
    for (const char* view : cycle) {
        rule->CameraNextChange();
        expectedIndex = (expectedIndex + 1) % 3;
        EXPECT_EQ(follow->nowFollowData.name, view);
        EXPECT_EQ(rule->nowCameraIndex, expectedIndex);
        // The index is stored on each change, so the chosen view can be read back from the
        // preferences.
        EXPECT_EQ(PlayerPrefs::GetInt("NowCamera"), expectedIndex);
    }
    EXPECT_EQ(follow->target.get(), rule->userCar->transform());

    // A view from outside the list (the landing camera) holds the cycle.
    rule->ChangeCameraTo("LandCamera");
    // The new view waits in sfdsave first and only later becomes the one followed, which is why
    // the test runs frames before checking nowFollowData.
    ASSERT_TRUE(follow->sfdsave);
    EXPECT_EQ(follow->sfdsave->name, "LandCamera");
    ASSERT_TRUE(RunUntil([&] { return follow->nowFollowData.name == "LandCamera"; }, 3));
    rule->CameraNextChange();
    EXPECT_EQ(follow->nowFollowData.name, "LandCamera");
    // Still the index the cycle ended on, so the refused change has not moved it on unseen.
    EXPECT_EQ(rule->nowCameraIndex, 1);

    // Crossing the finish line ends the drive with the closing view.
    rule->OnFinishTrigger();
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    EXPECT_EQ(follow->nowFollowData.name, "GameOver2");
}

TEST_F(LevelStartTest, ALevelsOwnCameraListReplacesTheCarViews) {
    // The two names differ from the usual views, so finding them in the rule's list proves they
    // came from this step.
    WriteAsset("Steps/Cameras.json", R"({"name": "Cameras", "components": [{"type": "EasyPrefabNode"},
        {"type": "CameraSpcData", "fields": {"list": ["Camera1", "CameraCar3"]}}]})");
    // The camera step comes before the start step, so its list is there when the vehicle is
    // placed.
    WriteLevel("Level/Level3", {{"Steps/Cameras", "Cameras"}, {"Level/Test/Steps/StartPlane", "Start"},
                                {"Level/Test/Steps/Success", "Finish"}});
    Player()->set_nowlevel(3);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->cameraList, (std::vector<std::string>{"Camera1", "CameraCar3"}));
    // Only the car's list is replaced; the helicopter keeps its three default views in their
    // order.
    EXPECT_EQ(rule->cameraListPlane, (std::vector<std::string>{"Camera", "Cam2", "FristView"}));
}
