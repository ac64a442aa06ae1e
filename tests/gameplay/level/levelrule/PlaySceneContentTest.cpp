// The play scene as the player meets it: "ingame" with the generated level 1 and the generated
// "Car/car1", touched through the UI and driven through the world's triggers. Fixtures of their
// own have hidden faults here before (a full-screen image over the HUD, untagged car colliders).
#include <functional>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/level/FinishTrigger.h"
#include "gameplay/vehicles/CameraTriggrt.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "gameplay/world/EndTriger.h"
#include "gameplay/world/MissionArrow.h"
#include "gameplay/world/ParkCarArea.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;
using State = CarParkGameRule::GameState;

// Tests follow one pattern: Drive() loads the level and waits for the handover, then the car is
// touched through screen points or pushed through a gate. Both Drive() and Car() can give null, so
// tests assert on the two together before going on.
class PlaySceneContentTest : public levelrule::GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        Player()->set_nowlevel(1);
    }

    // Loads level 1 and waits until the car is handed over.
    CarParkGameRule* Drive() {
        CarParkGameRule* rule = LoadIngame();
        if (!rule) return nullptr;
        Seconds(1.5);
        return rule;
    }

    // A missing object is reported here with its path; the overload below then turns the null into
    // (0, 0), so the test goes on to fail instead of crashing.
    static Vector2 CentreOf(const std::string& path) {
        GameObject* go = Find(path);
        EXPECT_TRUE(go) << path;
        return CentreOf(go);
    }
    static Vector2 CentreOf(GameObject* go) {
        if (!go) return {};
        Vector3 c[4];
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and
        // (180, 100) give (140, 70).
        static_cast<RectTransform*>(go->transform())->GetWorldCorners(c);
        return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    }
    // The object a touch at that point reaches first, or "" when none.
    static std::string HitAt(const Vector2& at) {
        // Goes through the same UI raycast for any point, so an invisible image lying over a
        // button shows up as the name returned.
        RaycastResult r;
        if (!UISystem::Raycast(at, r) || !r.gameObject) return "";
        return r.gameObject->name();
    }
    void Tap(const Vector2& at) {
        // Press and release each get a frame of their own, so the UI sees them as two separate
        // events at the same point.
        ui::PointerInput::Touch(0, at, ui::TouchPhase::Began);
        Frames(1);
        ui::PointerInput::Touch(0, at, ui::TouchPhase::Ended);
        Frames(1);
    }
    GameObject* Car(CarParkGameRule* rule) { return rule ? rule->userCar.get() : nullptr; }
    // A trigger box standing on the road `ahead` metres in front of the car, the car then pushed
    // through it at 8 m/s.
    template <class Trigger>
    Trigger* PlaceAhead(CarParkGameRule* rule, float ahead) {
        GameObject* car = Car(rule);
        // The gate is never turned to the car's heading: its 12 m side stays on the world's x axis
        // and its 1 m side on z. The collider is made a trigger and sized before the watching
        // component is added.
        GameObject* gate = GameObject::Create("Gate");
        gate->transform()->set_position(car->transform()->position() + car->transform()->forward() * ahead +
                                        Vector3(0, 1, 0));
        auto* box = gate->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(Vector3(12, 4, 1));
        return gate->AddComponent<Trigger>();
    }
    void PushCar(CarParkGameRule* rule, double seconds) {
        GameObject* car = Car(rule);
        auto* body = car->GetComponent<Rigidbody>();
        // The direction is taken once, so the push stays straight even if the car turns. At 8 m/s,
        // 2 s cover 16 m, well past a gate 6 m ahead.
        const Vector3 v = car->transform()->forward() * 8.0f;
        for (int i = 0; i < static_cast<int>(seconds / levelrule::kStep); ++i) {
            // Set again before each frame, because contact and drag would otherwise slow the car.
            // The vertical speed is kept, so gravity still acts and the car can fall off an edge.
            body->set_velocity(Vector3(v.x, body->velocity().y, v.z));
            Frames(1);
        }
    }
};

TEST_F(PlaySceneContentTest, HudButtonsAnswerTouchesWhileDriving) {
    CarParkGameRule* rule = Drive();
    ASSERT_TRUE(rule && Car(rule));
    // Nothing full-screen lies over the buttons: not the first-person frame, not the start mask.
    for (const char* button : {"PauseButton", "CameraButton", "RecoverButton"})
        EXPECT_EQ(HitAt(CentreOf(std::string("IngameCanvas/Controls/") + button)), button);

    Tap(CentreOf("IngameCanvas/Controls/CameraButton"));
    // One tap moves the view to index 1, and the choice must also reach the saved preferences.
    EXPECT_EQ(rule->nowCameraIndex, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NowCamera"), 1);

    Tap(CentreOf("IngameCanvas/Controls/RecoverButton"));
    // The tap need not start the recovery in the same frame, so the test allows it up to 2 s.
    EXPECT_TRUE(RunUntil([rule] { return rule->isRecovering; }, 2)) << "the recovery never began";

    Seconds(1);
    Tap(CentreOf("IngameCanvas/Controls/PauseButton"));
    EXPECT_EQ(rule->gameState, State::pause);
    EXPECT_TRUE(Find("IngameCanvas/PausePanel"));
    const float frozen = rule->time;
    Seconds(2);
    EXPECT_FLOAT_EQ(rule->time, frozen) << "the clock runs under the pause panel";
}

TEST_F(PlaySceneContentTest, OpenPanelsCoverTheDrivingControls) {
    struct Case {
        const char* panel;
        std::function<void(CarParkGameRule*)> open;
        const char* button;
    };
    // Each panel is opened by a direct call, without playing the level to that point: only what
    // covers what is tested here.
    const Case cases[] = {
        {"PausePanel", [](CarParkGameRule* r) { r->ShowPause(); }, "PausePanel/Frame/Resume"},
        {"WinPanel", [](CarParkGameRule* r) { r->uiCtrl->OpenWin(); }, "WinPanel/Frame/Buttons/Next"},
        {"FailPanel", [](CarParkGameRule* r) { r->ShowFail("GameOver!"); }, "FailPanel/Frame/Buttons/Retry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        TimeManager::set_scale(1);  // the last case's panel froze time
        CarParkGameRule* rule = Drive();
        ASSERT_TRUE(rule && Car(rule));
        // The point is measured before the panel opens, and the next check proves that a touch
        // there does reach the handbrake. Without it, the final check could pass for a handbrake
        // that was never touchable.
        const Vector2 handbrake = CentreOf(FindEvenInactive("Handbrake"));
        ASSERT_EQ(HitAt(handbrake), "Handbrake");
        c.open(rule);
        Seconds(1.5);  // the panel's show tween
        // The panel's own button under a finger, the panel (not the pedal) under the handbrake.
        const std::string button = std::string("IngameCanvas/") + c.button;
        // Keeps what follows the last slash: "IngameCanvas/WinPanel/Frame/Buttons/Next" gives
        // "Next", the form in which HitAt reports a hit.
        const std::string name = button.substr(button.rfind('/') + 1);
        const std::string onButton = HitAt(CentreOf(button));
        // "Label" passes too, since the raycast reports the topmost object, which can be the text
        // drawn over the button.
        EXPECT_TRUE(onButton == name || onButton == "Label") << "the button is covered by " << onButton;
        EXPECT_NE(HitAt(handbrake), "Handbrake") << "the handbrake still takes touches under the panel";
    }
}

// Each block loads the level anew, so a win or stop from one trigger cannot carry over into the
// next.
TEST_F(PlaySceneContentTest, TheGeneratedCarTripsTheTriggersThatWatchThePlayer) {
    {
        SCOPED_TRACE("EndTriger");
        LogCapture log;
        CarParkGameRule* rule = Drive();
        ASSERT_TRUE(rule && Car(rule));
        PlaceAhead<EndTriger>(rule, 6);
        PushCar(rule, 2);
        EXPECT_TRUE(rule->win);
        // Exactly one sound and one log line: a single pass through the gate must not count as two
        // wins.
        EXPECT_EQ(SoundCount("LevelComplete"), 1);
        EXPECT_EQ(log.Count("Level state: win"), 1);
    }
    {
        SCOPED_TRACE("FinishTrigger");
        CarParkGameRule* rule = Drive();
        ASSERT_TRUE(rule && Car(rule));
        PlaceAhead<FinishTrigger>(rule, 6);
        PushCar(rule, 2);
        // This trigger stops the level and switches the camera to its "GameOver2" view.
        EXPECT_EQ(rule->gameState, State::stop);
        EXPECT_EQ(rule->followCamera->nowFollowData.name, "GameOver2");
    }
    {
        SCOPED_TRACE("CameraTriggrt");
        CarParkGameRule* rule = Drive();
        ASSERT_TRUE(rule && Car(rule));
        auto* zone = PlaceAhead<CameraTriggrt>(rule, 6);
        // The zone gets a frame to look up its camera rig before the test relies on it.
        Frames(1);
        ASSERT_TRUE(zone->scamera) << "the camera zone found no rig tagged QemoCamera";
        // Remembered so that leaving the zone can be checked against the view in use before it,
        // whichever that is.
        const std::string before = rule->followCamera->nowFollowData.name;
        // 0.9 s at 8 m/s is about 7.2 m, which leaves the car still in the gate placed 6 m ahead.
        // The 1.5 s push below adds 12 m and takes it clear, so the first check sees the entry and
        // the second the exit.
        PushCar(rule, 0.9);
        EXPECT_EQ(rule->followCamera->nowFollowData.name, zone->cameraName);
        PushCar(rule, 1.5);
        EXPECT_EQ(rule->followCamera->nowFollowData.name, before);
    }
}

TEST_F(PlaySceneContentTest, DrivingOffTheWorldFailsWithAnAccident) {
    LogCapture log;
    CarParkGameRule* rule = Drive();
    ASSERT_TRUE(rule && Car(rule));
    // Near the far edge of the town's ground, north of level 1's street, then on over it.
    const float x = Car(rule)->transform()->position().x;
    Car(rule)->transform()->set_position(Vector3(x, 0.5f, 290));
    // 3 s at 8 m/s push the car up to 24 m on from z = 290. After that nothing drives it, and the
    // fall alone must end the level within 10 s.
    PushCar(rule, 3);
    ASSERT_TRUE(RunUntil([rule] { return rule->gameState != State::running; }, 10)) << "the car fell for ever";
    // The HUD carries two different texts for this end: the info line names the accident, while
    // the fail panel gives the general reason that is also logged.
    EXPECT_EQ(TextOf(Hud()->infoText.get()), "Accident!");
    EXPECT_EQ(TextOf(Hud()->failClass.get()), "GameOver!");
    EXPECT_EQ(log.Count("Level state: fail (GameOver!)"), 1);
}

TEST_F(PlaySceneContentTest, EachLevelShowsItsGoalAndTheArrowPointsAtTheZoneAtOnce) {
    for (int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Player()->set_nowlevel(level);
        CarParkGameRule* rule = LoadIngame();
        ASSERT_TRUE(rule && Car(rule));
        // The text is compared with the level's own record, so both levels are checked without
        // repeating their wording here.
        EXPECT_EQ(TextOf(rule->freeModeTaskText.get()), LevelRecord(level)->mission1());
        EXPECT_TRUE(TweenShown("MissionTip"));
        // The parking step is running: the arrow points at it in the frame after it started.
        ASSERT_TRUE(RunUntil([rule] { return rule->nowNodeTarget && rule->nowNodeTarget->gameObject()->GetComponentInChildren<ParkCarArea>(); }, 3));
        // One frame after the step became the target is all the arrow gets; a later update would
        // fail the next checks.
        Frames(1);
        ASSERT_TRUE(rule->arrow);
        EXPECT_EQ(rule->arrow->lookTarget.get(), rule->nowNodeTarget.get());
        // Half a second beyond the tip's display time, so its hide tween must have been started by
        // now.
        Seconds(CarParkGameRule::kMissionTextSeconds + 0.5);
        EXPECT_TRUE(TweenHidden("MissionTip"));
    }
}

TEST_F(PlaySceneContentTest, EverySceneHasAnAudioManagerWithTheGroupsItPlays) {
    struct Case {
        const char* scene;
        std::vector<std::string> groups;
    };
    const Case cases[] = {
        {"Spalsh_ZRV", {"QEMOUIShow", "QEMOUIHide"}},
        {"Cover", {"QEMOUIShow", "QEMOUIHide", "Menu_Click01"}},
        {"Garage", {"QEMOUIShow", "QEMOUIHide", "Menu_Click01", "Buy", "upgrade", "Paint", "WheelUpdate"}},
        {"Loading", {"QEMOUIShow", "QEMOUIHide"}},
        {"ingame", {"QEMOUIShow", "QEMOUIHide", "LevelComplete", "TimeOut", "Buy", "Checkpoint", "Fail",
                    "missioncomcomplete", "ShowStar1", "ShowStar2", "ShowStar3", "CrowdLoopBig", "Fire_Loop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        SceneManager::LoadScene(c.scene);
        // Two frames let the scene's objects start, including those that play a sound at once; a
        // sound asked for without a manager would show in the log check below.
        Frames(2);
        ASSERT_TRUE(AudioManager::Instance()) << "no audio manager";
        // Only the presence of each group is checked, so a missing one is named here, scene by
        // scene, without playing it.
        for (const std::string& g : c.groups) EXPECT_TRUE(AudioManager::HasSoundGroup(g)) << g;
        EXPECT_FALSE(log.HasContaining("No audio manager"));
    }
}
