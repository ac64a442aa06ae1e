// The in-level HUD: the clock texts, the star hint, the fail panel's first reason, the level
// label and the checkpoint coin pop, whose coins are credited when it ends or at once when the
// scene goes first.
#include "engine/core/Log.h"
#include "gameplay/level/LevelText.h"
#include "gameplay/level/ShowUIStarsContr.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

// Loads the play scene on a level with a known record, then sets the rule's time left by hand and
// reads what the HUD shows one frame later. The clock is held so the value set is still the one
// the texts are made from. The reward cases let real time pass instead, following a coin pop to
// its end or into a scene change. Level number, template and record must be in place before the
// load, since the scene is built from them.
class HudTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        WriteCheckpointLevel(1);
        Player()->set_nowlevel(1);
        SetLevelRecord(1, {});  // 120 s, thresholds 30 / 60 / 90
    }
    // Stops the clock so a test can set the time left by hand.
    CarParkGameRule* LoadWithClockHeld() {
        CarParkGameRule* rule = LoadIngame();
        // The stop comes only after the load has finished, so the level still starts in the normal
        // way. A null rule is passed on, which is why the callers assert the result first.
        if (rule) rule->gameState = CarParkGameRule::GameState::stop;
        return rule;
    }
};

TEST_F(HudTest, ClockTextsShowMinutesAndSecondsWithTwoDigits) {
    // Seconds are cut, not rounded (59.99 gives 00:59), a negative time reads as zero, and minutes
    // may take three digits: 6000 / 60 = 100.
    const std::pair<float, const char*> cases[] = {
        {125.7f, "02:05"}, {-1, "00:00"}, {0, "00:00"}, {59.99f, "00:59"},
        {60, "01:00"},     {3599, "59:59"}, {6000, "100:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(CarParkUICtrl::MinutesSeconds(seconds), text) << seconds;

    CarParkGameRule* rule = LoadWithClockHeld();
    ASSERT_TRUE(rule);
    rule->time = 125.7f;
    Frames(1);
    EXPECT_EQ(TextOf(Hud()->gameTimeText.get()), "Time:02:05");
    EXPECT_EQ(TextOf(Hud()->gameTimeText2.get()), "02:05");
}

TEST_F(HudTest, StarHintNamesTheNextThresholdAndPlaysEachLossOnce) {
    CarParkGameRule* rule = LoadWithClockHeld();
    ASSERT_TRUE(rule);
    auto* hint = FindObjectOfType<ShowUIStarsContr>();
    ASSERT_TRUE(hint);
    EXPECT_FLOAT_EQ(hint->totalTime, 120);
    EXPECT_EQ(TextOf(hint->StarText.get()), "01:30");

    rule->time = 90;  // exactly at the threshold: still within the third star
    Frames(1);
    EXPECT_FALSE(TweenShown("ShowStar3"));
    // Just below 90 the third star is lost and the hint moves on to the 60 s threshold.
    rule->time = 89.9f;
    Frames(1);
    EXPECT_TRUE(TweenShown("ShowStar3"));
    EXPECT_FALSE(TweenShown("ShowStar2"));
    EXPECT_EQ(TextOf(hint->StarText.get()), "01:00");

    // 10 lies below both 60 and 30, so two losses play in the same frame. With no lower threshold
    // left, the hint stays at 30 s.
    rule->time = 10;  // past the other two in one frame
    Frames(1);
    EXPECT_TRUE(TweenShown("ShowStar2"));
    EXPECT_TRUE(TweenShown("ShowStar1"));
    EXPECT_EQ(TextOf(hint->StarText.get()), "00:30");
    EXPECT_EQ(hint->showStarFlag, (std::array<bool, 3>{false, false, false}));
}

TEST_F(HudTest, AllThresholdsPassedInOneFrameEndOnTheFirstThreshold) {
    CarParkGameRule* rule = LoadWithClockHeld();
    ASSERT_TRUE(rule);
    auto* hint = FindObjectOfType<ShowUIStarsContr>();
    ASSERT_TRUE(hint);
    rule->time = 5;
    Frames(1);
    for (const char* name : {"ShowStar1", "ShowStar2", "ShowStar3"}) EXPECT_TRUE(TweenShown(name)) << name;
    EXPECT_EQ(TextOf(hint->StarText.get()), "00:30");
}

TEST_F(HudTest, SecondOpenFailKeepsTheFirstReasonAndTheLevelLabelHasTwoDigits) {
    // Replaces the level 1 chosen in the set-up, so it has to come before the load.
    Player()->set_nowlevel(7);
    WriteCheckpointLevel(7);
    SetLevelRecord(7, {});
    ASSERT_TRUE(LoadWithClockHeld());
    auto* label = FindObjectOfType<LevelText>();
    ASSERT_TRUE(label);
    EXPECT_EQ(TextOf(label->GetComponent<engine::Text>()), "Level 07");

    Hud()->OpenFail("Accident!");
    Hud()->OpenFail("TIME OUT!");
    EXPECT_EQ(TextOf(Hud()->failClass.get()), "Accident!");
    EXPECT_TRUE(Hud()->isShowFail);
}

TEST_F(HudTest, RewardPopShowsAtOnceAndCreditsWhenItEnds) {
    ASSERT_TRUE(LoadWithClockHeld());
    const int money = Player()->money();
    TimeManager::set_scale(0);  // the pop runs on real time
    Hud()->ShowReward(10);
    EXPECT_EQ(TextOf(Hud()->cashAnimText.get()), "+10");
    // 1.9 s rounds to 61 frames (1.906 s), shortly before the pop ends. The 6 frames run further
    // down bring it to 2.094 s, past the end.
    Seconds(1.9);
    EXPECT_EQ(Player()->money(), money);
    EXPECT_EQ(SoundCount("Buy"), 0);
    Seconds(0.2);
    EXPECT_EQ(Player()->money(), money + 10);
    EXPECT_EQ(SoundCount("Buy"), 1);
}

TEST_F(HudTest, CoinsOfAPopStillRunningWhenTheSceneIsLeftAreNotLost) {
    ASSERT_TRUE(LoadWithClockHeld());
    const int money = Player()->money();
    Hud()->ShowReward(10);
    Hud()->ShowReward(25);
    Seconds(0.5);
    SceneManager::LoadScene("Garage");
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->name() == "Garage"; }, 2));
    // 10 + 25: the second pop must not replace the coins of the first.
    EXPECT_EQ(Player()->money(), money + 35);
    Seconds(3);
    EXPECT_EQ(Player()->money(), money + 35);  // and only once
    EXPECT_EQ(PlayerPrefs::GetInt("UserData_money"), money + 35);
}
