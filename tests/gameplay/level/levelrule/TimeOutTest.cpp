// The level clock: it counts down by game time while the player has a vehicle, announces
// "TIME OUT!" once, opens the fail panel 2 s of real time later and then freezes the game; a
// frame however long cannot carry the clock past the time-out, and a time-out blocks the win.
#include "framework/shell/NotificationCenter.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;
using PromotSystem::InterstitialAdPosition;
using levelrule::Interstitials;

class TimeOutTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        WriteCheckpointLevel(1);
        Player()->set_nowlevel(1);
        levelrule::LevelValues values;
        values.Time = 3;
        SetLevelRecord(1, values);
    }
};

TEST_F(TimeOutTest, TimeOutIsAnnouncedOnceThenTheFailPanelAfterTwoRealSecondsThenFrozen) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(rule->userCar);
    const float start = rule->time;
    Seconds(1);
    EXPECT_NEAR(rule->time, start - 1, 0.05);
    EXPECT_EQ(TextOf(Hud()->gameTimeText.get()).substr(0, 5), "Time:");

    ASSERT_TRUE(RunUntil([&] { return rule->fail; }, 5));
    EXPECT_FLOAT_EQ(rule->time, -1);
    EXPECT_EQ(TextOf(Hud()->infoText.get()), "TIME OUT!");
    EXPECT_TRUE(TweenShown("ShowInfo"));
    EXPECT_EQ(SoundCount("TimeOut"), 1);
    Frames(1);
    EXPECT_EQ(TextOf(Hud()->gameTimeText.get()), "Time:00:00");
    EXPECT_EQ(TextOf(Hud()->gameTimeText2.get()), "00:00");

    GameObject* panel = FindEvenInactive("FailPanel");
    ASSERT_TRUE(panel);
    Seconds(1.9);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::running);
    Seconds(0.15);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(TweenShown("Fail"));
    EXPECT_EQ(TextOf(Hud()->failClass.get()), "TIME OUT!");
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_TRUE(TweenHidden("ShowInfo"));
    EXPECT_EQ(Interstitials().back(), InterstitialAdPosition::GameFail);

    Seconds(3);
    EXPECT_EQ(SoundCount("TimeOut"), 1);
    EXPECT_FLOAT_EQ(rule->time, -1);
    EXPECT_EQ(std::count(Interstitials().begin(), Interstitials().end(), InterstitialAdPosition::GameFail), 1);
}

TEST_F(TimeOutTest, NoFrameCarriesTheClockPastTheTimeOut) {
    // The engine hands no frame more than 1/3 s of game time at normal speed.
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->time = 10;
    Engine::Get().virtualClock()->set_step(5.0);
    Frames(1);
    Engine::Get().virtualClock()->set_step(levelrule::kStep);
    EXPECT_NEAR(rule->time, 10 - 1.0f / 3.0f, 1e-4);

    // Sped up, one frame may cross far below zero: the time-out still fires, once.
    struct Case {
        const char* what;
        float left;
        double frame;  // real seconds
        float scale;
    };
    const Case cases[] = {
        {"just past zero", 0.5f, 1.0 / 3.0, 2},
        {"a third of a second at ten times speed", 0.5f, 1.0 / 3.0, 10},
        {"a long stall at ten times speed", 0.1f, 4.0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeManager::set_scale(1);
        ClearSounds();
        rule = LoadIngame();
        ASSERT_TRUE(rule);
        rule->time = c.left;
        TimeManager::set_scale(c.scale);
        Engine::Get().virtualClock()->set_step(c.frame);
        Frames(1);
        Engine::Get().virtualClock()->set_step(levelrule::kStep);
        EXPECT_LE(Time::deltaTime(), c.scale / 3.0f + 1e-4f);
        EXPECT_TRUE(rule->fail);
        EXPECT_FLOAT_EQ(rule->time, -1);
        TimeManager::set_scale(1);
        Seconds(2.1);
        EXPECT_EQ(SoundCount("TimeOut"), 1);
        EXPECT_TRUE(FindEvenInactive("FailPanel")->activeSelf());
    }
}

TEST_F(TimeOutTest, MissionCompleteAfterTheTimeOutChangesNothingButTheLastFrameStillWins) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    const int money = Player()->money();
    ASSERT_TRUE(RunUntil([&] { return rule->fail; }, 5));
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "MissionComplete");
    Seconds(2.5);
    EXPECT_FALSE(rule->win);
    EXPECT_FALSE(FindEvenInactive("WinPanel")->activeSelf());
    EXPECT_TRUE(FindEvenInactive("FailPanel")->activeSelf());
    EXPECT_EQ(Player()->money(), money);

    // Another run: the win comes in the last frame before the clock would run out.
    TimeManager::set_scale(1);
    rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->time = 0.01f;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "MissionComplete");
    Seconds(2.5);
    EXPECT_TRUE(rule->win);
    EXPECT_FALSE(rule->fail);
    EXPECT_TRUE(FindEvenInactive("WinPanel")->activeSelf());
    EXPECT_FALSE(FindEvenInactive("FailPanel")->activeSelf());
}

TEST_F(TimeOutTest, AnAccidentFailsAfterTwoSecondsButDoesNotBlockAWinMeanwhile) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->OutOfPowers();
    rule->OutOfPowers();  // a second dead zone in the same moment
    EXPECT_EQ(TextOf(Hud()->infoText.get()), "Accident!");
    EXPECT_EQ(SoundCount("TimeOut"), 1);
    Seconds(2.1);
    EXPECT_EQ(TextOf(Hud()->failClass.get()), "GameOver!");
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);

    TimeManager::set_scale(1);
    rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->OutOfPowers();
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "MissionComplete");
    Seconds(2.5);
    EXPECT_TRUE(FindEvenInactive("WinPanel")->activeSelf());
    EXPECT_FALSE(FindEvenInactive("FailPanel")->activeSelf());
}
