// Pause and resume: only while the level runs with the player at the controls, never in the
// win's slow motion or while a fail panel is on its way; resuming only from the pause.
#include "engine/input/DpadAxis.h"
#include "engine/ui/Button.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/vehicles/Helicopter.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;
using PromotSystem::InterstitialAdPosition;
using levelrule::Interstitials;

// SetUp writes only data: the level, the player's current level and its record. Each test loads
// "ingame" itself, so the scene is built with these already in place, and a test can load it more
// than once.
class PauseTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        WriteCheckpointLevel(1);
        Player()->set_nowlevel(1);
        levelrule::LevelValues values;
        values.Time = 10;
        SetLevelRecord(1, values);
    }
    // Looks the panel up afresh on each call, hidden or not, so it stays valid after a test loads
    // the scene again.
    GameObject* PausePanel() { return FindEvenInactive("PausePanel"); }
};

TEST_F(PauseTest, PauseFreezesTheClockAndResumeHandsTimeBack) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->ShowPause();  // the helicopter is not under control yet
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::running);
    EXPECT_FALSE(PausePanel()->activeSelf());

    // The refused pause above left the state at running; from here on the same call must succeed.
    // The order matters, as this hands over the controls.
    TakeControl();
    GameObject* padObject = GameObject::Create("Throttle");
    auto* pad = padObject->AddComponent<DpadAxis>();
    pad->AxisName = "Vertical";
    // Finger 0 holds the pad through the pause, so the -1 checked after the resume shows a real
    // release and not a pad that was never pressed.
    pad->OnPointerDown(0);
    rule->ShowPause();
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::pause);
    EXPECT_TRUE(PausePanel()->activeSelf());
    EXPECT_TRUE(TweenShown("Pause"));
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_EQ(Interstitials().back(), InterstitialAdPosition::GamePause);
    const float frozen = rule->time;
    // The test's frames go on for 2 s while game time is frozen, so a clock that ignored the
    // freeze would show here.
    Seconds(2);
    EXPECT_FLOAT_EQ(rule->time, frozen);

    rule->HidePause();
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::running);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1);
    EXPECT_TRUE(TweenHidden("Pause"));
    EXPECT_EQ(pad->LastFingerId, -1);  // held pads are let go
    // The two waits bracket the tween's end: at 0.9 s the panel must still be up, at 1.1 s it must
    // be gone. The clock counts down, hence the lower value afterwards.
    Seconds(0.9);
    EXPECT_TRUE(PausePanel()->activeSelf());  // its hide tween plays for 1 s of real time
    Seconds(0.2);
    EXPECT_FALSE(PausePanel()->activeSelf());
    EXPECT_LT(rule->time, frozen);

    // Resuming when not paused does nothing: not even the time scale is touched.
    TimeManager::set_scale(0.25f);
    // 0.25 is neither a freeze nor the 1 that a real resume sets, so finding it unchanged shows
    // that the call did nothing.
    rule->HidePause();
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0.25f);
    EXPECT_FALSE(PausePanel()->activeSelf());
}

TEST_F(PauseTest, PausingInTheWinsSlowMotionNeitherLosesNorDelaysTheWin) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    TakeControl();
    rule->time = 75.6f;
    // The notification alone starts the win: half a second later the state is stop and the scale
    // 0.5, the two values the refused pause must leave alone.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "MissionComplete");
    Seconds(0.5);
    rule->ShowPause();
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    EXPECT_FALSE(PausePanel()->activeSelf());
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0.5f);
    rule->HidePause();  // nor does a stray resume end the slow motion
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0.5f);
    // With the 0.5 s above this makes 2.1 s since the win, by when its panel must be open despite
    // both stray calls.
    Seconds(1.6);
    EXPECT_TRUE(FindEvenInactive("WinPanel")->activeSelf());
}

TEST_F(PauseTest, PausingWhileAFailPanelIsOnItsWayIsRefused) {
    struct Case {
        const char* what;
        const char* reason;
        void (*cause)(CarParkGameRule*);
    };
    const Case cases[] = {
        {"after a time-out", "TIME OUT!", [](CarParkGameRule* r) { r->time = 0.01f; }},
        {"after an accident", "GameOver!", [](CarParkGameRule* r) { r->OutOfPowers(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeManager::set_scale(1);
        CarParkGameRule* rule = LoadIngame();
        ASSERT_TRUE(rule);
        TakeControl();
        // The time-out case leaves 0.01 s on the clock, so it runs out within the next frames; the
        // accident is called directly.
        c.cause(rule);
        Seconds(0.5);
        rule->ShowPause();
        EXPECT_NE(rule->gameState, CarParkGameRule::GameState::pause);
        EXPECT_FALSE(PausePanel()->activeSelf());
        // 2.2 s after the cause the fail panel must be up with its own reason, so the refused
        // pause neither cancelled nor replaced it.
        Seconds(1.7);
        EXPECT_TRUE(FindEvenInactive("FailPanel")->activeSelf());
        EXPECT_EQ(TextOf(Hud()->failClass.get()), c.reason);
    }
}

TEST_F(PauseTest, TheHudsPauseAndResumeButtonsReachTheRule) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    TakeControl();
    GameObject* pauseButton = Find("IngameCanvas/Controls/PauseButton");
    ASSERT_TRUE(pauseButton);
    // Invoking onClick skips the touch raycast: this checks only that the button is wired to the
    // rule.
    pauseButton->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::pause);
    GameObject* resume = Find("IngameCanvas/PausePanel/Frame/Resume");
    ASSERT_TRUE(resume);
    resume->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::running);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}
