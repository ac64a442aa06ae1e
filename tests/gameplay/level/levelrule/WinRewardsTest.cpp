// Winning a career level in the play scene: stars against the level's thresholds, the star and
// time bonuses, the win panel's texts and tweens, the next level unlocked, everything written to
// the preference file at once, and a level that ends only once.
#include <climits>
#include <limits>

#include "engine/core/Log.h"
#include "framework/ports/RatemeLevelHandler.h"
#include "framework/shell/NotificationCenter.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"
#include "tests/support/StoredPref.h"

using namespace engine;
using PromotSystem::InterstitialAdPosition;
using levelrule::Interstitials;

namespace {

// Posts the win with no sender. The rule handles it within the call, so a clock value set just
// before is the one that gets scored, and the win flag can be checked without running a frame.
void PostMissionComplete() { NotificationCenter::DefaultCenter()->PostNotification(nullptr, "MissionComplete"); }

}  // namespace

// Each test plays level 1, a plain checkpoint level, and skips the driving: it sets the remaining
// time by hand, then either posts the mission's completion or calls the rule directly. The record
// for level 1 has to be set before LoadIngame, and the remaining time after it, since loading
// starts the clock from the record.
class WinRewardsTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        WriteCheckpointLevel(1);
        Player()->set_nowlevel(1);
    }
};

// Stars come from the time left, and a threshold must be beaten, not just met: 60 s earns one star
// and 30 s none. Only stars above the saved best pay. In the worked example 75.6 s earns two stars
// against a best of one, so one new star pays 100. The time bonus drops its fraction, so 75.6 s at
// 0.5 pays 37, for 137 in total.
TEST_F(WinRewardsTest, StarsAndCoinsFollowTheThresholdsAndTheBestStarsSoFar) {
    struct Case {
        const char* what;
        float left;
        float itemmoney;
        int nowStarsBefore;
        int stars;
        int gained;
        int starBonus;
        int timeBonus;
        const char* starLine;
        const char* timeLine;
    };
    const Case cases[] = {
        {"worked example", 75.6f, 0.5f, 1, 2, 1, 100, 37, "x1     x100", "x75     x0.5"},
        {"exactly the second threshold", 60, 0.5f, 0, 1, 1, 100, 30, "x1     x100", "x60     x0.5"},
        {"exactly the first threshold", 30, 0.5f, 0, 0, 0, 0, 15, "x0     x100", "x30     x0.5"},
        {"every threshold beaten", 100, 2, 0, 3, 3, 300, 200, "x3     x100", "x100     x2"},
        {"replay with fewer stars", 40, 1.25f, 3, 1, 0, 0, 50, "x0     x100", "x40     x1.25"},
        {"replay with as many stars", 75, 0.5f, 2, 2, 0, 0, 37, "x0     x100", "x75     x0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row ended with its win panel open and the game frozen, so normal speed is
        // restored before the next load.
        TimeManager::set_scale(1);
        levelrule::LevelValues values;
        values.itemmoney = c.itemmoney;
        values.nowStars = c.nowStarsBefore;
        SetLevelRecord(1, values);
        // Level 2 is locked again for every row; otherwise the unlock made by an earlier row would
        // satisfy the check at the end.
        LevelRecord(2)->set_isunlcok(false);
        // Money and total stars carry over from row to row, so the checks compare against the
        // values just before this win.
        const int moneyBefore = Player()->money();
        const int totalBefore = Player()->totalStars();

        CarParkGameRule* rule = LoadIngame();
        ASSERT_TRUE(rule);
        rule->time = c.left;
        PostMissionComplete();
        Seconds(2.1);  // the panel opens after 2 s of real time

        EXPECT_EQ(TextOf(Hud()->starBonue.get()), std::to_string(c.starBonus));
        EXPECT_EQ(TextOf(Hud()->timeBonus.get()), std::to_string(c.timeBonus));
        EXPECT_EQ(TextOf(Hud()->totalBonus.get()), std::to_string(c.starBonus + c.timeBonus));
        EXPECT_EQ(TextOf(Hud()->starInfo.get()), c.starLine);
        EXPECT_EQ(TextOf(Hud()->timeInfo.get()), c.timeLine);
        EXPECT_EQ(Hud()->nowGameGetMoney, c.timeBonus);
        // The panel shows the stars of this run, not the newly gained ones: the replay that earns
        // one star against a best of three still shows Star1, though it pays no star bonus.
        for (int i = 1; i <= 3; ++i) {
            const std::string star = "Star" + std::to_string(i);
            EXPECT_EQ(TweenShown(star), i <= c.stars) << star;
        }
        EXPECT_EQ(Player()->money(), moneyBefore + c.starBonus + c.timeBonus);
        EXPECT_EQ(Player()->totalStars(), totalBefore + c.gained);
        // A worse replay never lowers the saved stars: one star against a best of three leaves
        // three.
        EXPECT_EQ(LevelRecord(1)->nowStars(), std::max(c.nowStarsBefore, c.stars));
        EXPECT_TRUE(LevelRecord(2)->isunlcok());
    }
}

TEST_F(WinRewardsTest, WorkedExampleRunsSlowMotionPanelSummaryAndButtonsOnRealTime) {
    levelrule::LevelValues values;
    values.nowStars = 1;
    SetLevelRecord(1, values);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    // The tolerance leaves room for the clock to have run a little during the load.
    EXPECT_NEAR(rule->time, 120, 0.5);  // the level record's clock
    rule->time = 75.6f;

    PostMissionComplete();
    EXPECT_TRUE(rule->win);
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0.5f);
    EXPECT_EQ(SoundCount("LevelComplete"), 1);

    // The two waits bracket the panel's delay, at 1.95 s and 2.05 s. Time runs at half speed here,
    // so a delay counted in game time would take 4 s and fail the second check.
    Seconds(1.95);
    GameObject* panel = FindEvenInactive("WinPanel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(TweenShown("win"));
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_EQ(Interstitials(), (std::vector<InterstitialAdPosition>{InterstitialAdPosition::GamePlay,
                                                                     InterstitialAdPosition::GameComplete}));
    EXPECT_TRUE(TweenHidden("winOver"));
    EXPECT_TRUE(TweenHidden("winOverButton"));
    // 75.6 s earns only two stars, so the third stays hidden.
    EXPECT_TRUE(TweenHidden("Star3"));

    // Two stars: the summary 1.6 s after the panel, the buttons 0.5 s later, all while frozen.
    Seconds(1.5);
    // Counted from the win, the panel opens at 2.0 s, the summary is due at 3.6 s and the buttons
    // at 4.1 s. The checks fall at about 3.55 s, 3.70 s and 4.25 s, one on each side of every
    // step.
    EXPECT_FALSE(log.Has("ShowWinInfoMenu"));
    Seconds(0.15);
    EXPECT_TRUE(log.Has("ShowWinInfoMenu"));
    EXPECT_TRUE(TweenShown("winOver"));
    EXPECT_FALSE(TweenShown("winOverButton"));
    Seconds(0.55);
    EXPECT_TRUE(TweenShown("winOverButton"));
    EXPECT_EQ(RatemeLevelHandler::ReadLevelIds(), (std::vector<std::string>{"1"}));
}

// Uses a real preference file in a temporary folder. The file is read while the store is still
// open, so the values must have been written by the win itself and not by closing the store.
TEST_F(WinRewardsTest, RecordsAreInThePreferenceFileAsSoonAsThePanelOpens) {
    testsupport::TempDir profile("parkrescue-levelrule-profile");
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    // The records are reset after the new store is opened, and the player's values are then set
    // again, so the test starts from known numbers in this profile.
    GDEDataExtensions::ResetForTests();
    Player()->set_nowlevel(1);
    Player()->set_money(1000);
    Player()->set_totalStars(4);
    levelrule::LevelValues values;
    values.nowStars = 1;
    SetLevelRecord(1, values);
    LevelRecord(2)->set_isunlcok(false);

    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->time = 75.6f;
    PostMissionComplete();
    Seconds(2.1);

    const auto file = profile.path() / PlayerPrefs::kFileName;
    // 1000 coins plus 100 for the one new star and 37 for the time make 1137. The same new star
    // takes the total from 4 to 5 and the level's best from 1 to 2.
    EXPECT_EQ(testsupport::StoredPref(file, "UserData_money"), "1137");
    EXPECT_EQ(testsupport::StoredPref(file, "UserData_totalStars"), "5");
    EXPECT_EQ(testsupport::StoredPref(file, "level1_nowStars"), "2");
    EXPECT_EQ(testsupport::StoredPref(file, "level2_isunlcok"), "1");
    PlayerPrefs::Close();
}

// The repeats arrive at 0.5 s, while the panel is still pending, and at 2.5 s, after it has
// opened. The last wait is long enough for a panel and summary started by the first repeat to show
// up in the counts.
TEST_F(WinRewardsTest, ASecondMissionCompletePaysUnlocksAndAsksForAnAdOnce) {
    SetLevelRecord(1, {});
    const int moneyBefore = Player()->money();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->time = 75.6f;
    PostMissionComplete();
    Seconds(0.5);
    PostMissionComplete();  // a parent step completing twice
    Seconds(2.0);
    PostMissionComplete();  // and once more after the panel opened
    Seconds(3.0);
    // With no stars saved before, both stars of the 75.6 s run are new: 2 * 100, plus 37 for the
    // time.
    EXPECT_EQ(Player()->money(), moneyBefore + 200 + 37);
    EXPECT_EQ(Interstitials(), (std::vector<InterstitialAdPosition>{InterstitialAdPosition::GamePlay,
                                                                     InterstitialAdPosition::GameComplete}));
    EXPECT_EQ(log.Count("ShowWinInfoMenu"), 1);
    EXPECT_EQ(SoundCount("LevelComplete"), 1);

    // The direct win of the fire level or the landing pad does not pay again either.
    rule->ShowWin();
    // Longer than the one second a direct win takes to open its panel, so a second payment would
    // have been made by now.
    Seconds(1.5);
    EXPECT_EQ(Player()->money(), moneyBefore + 200 + 37);
}

TEST_F(WinRewardsTest, DirectWinHasNoSlowMotionAndOpensThePanelAfterOneSecond) {
    SetLevelRecord(1, {});
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->time = 100;
    rule->ShowWin();
    // A direct win stops the level but leaves the win flag false, so that flag alone does not tell
    // whether the level has ended.
    EXPECT_FALSE(rule->win);
    EXPECT_EQ(rule->gameState, CarParkGameRule::GameState::stop);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1);
    Seconds(0.95);
    EXPECT_FALSE(FindEvenInactive("WinPanel")->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(FindEvenInactive("WinPanel")->activeSelf());
    // 100 s left beats every threshold, so a direct win scores stars the same way as a completed
    // mission.
    EXPECT_EQ(TextOf(Hud()->starBonue.get()), "300");
}

// OnNextLevel is called without winning first, so this covers only the level number and the scene
// chosen. After the last level the number stays where it is instead of pointing past the records.
TEST_F(WinRewardsTest, NextGoesToTheGarageWithTheFollowingLevelAndAfterTheLastToTheTitle) {
    SetLevelRecord(1, {});
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    rule->OnNextLevel();
    EXPECT_EQ(Player()->nowlevel(), 2);
    EXPECT_EQ(Loading::loadName, "Garage");

    // The number of level records doubles as the number of the last level, as levels count from 1.
    const int last = static_cast<int>(Main::Sington()->GetKeysBySchema("LevelData").size());
    ASSERT_GT(last, 1);
    Player()->set_nowlevel(last);
    Loading::loadName.clear();
    rule->OnNextLevel();
    EXPECT_EQ(Player()->nowlevel(), last);
    EXPECT_EQ(Loading::loadName, "Cover");
}

// Saved values can sit anywhere in their range (an old or edited file): the win's sums stop at
// the limits instead of overflowing, a negative balance gains normally, and odd floats pay
// nothing or the most there is.
TEST_F(WinRewardsTest, SavedValuesAtTheLimitsSaturateInsteadOfOverflowing) {
    // An ordinary row gains 3 * 100 for stars and 100 * 0.5 for time, 350 in all. Starting at kMax
    // - 349 that sum would pass the limit by exactly one, so the balance stops at kMax. From kMin
    // the same gain gives kMin + 350.
    struct Case {
        const char* what;
        int moneyBefore;
        int totalStarsBefore;
        int starMoney;    // the record's coins per new star
        float itemmoney;  // the record's coins per second left
        int moneyAfter;
        int totalStarsAfter;
    };
    // A NaN rate pays no time bonus and leaves the 300 for stars. A hugely negative rate makes the
    // time bonus kMin, and adding the 300 for stars gives kMin + 300.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr int kMax = INT_MAX, kMin = INT_MIN;
    // 100 s left beats all three thresholds: three new stars.
    const Case cases[] = {
        {"money at the top", kMax, 0, 100, 0.5f, kMax, 3},
        {"money one win below the top", kMax - 349, 0, 100, 0.5f, kMax, 3},
        {"money at the bottom", kMin, 0, 100, 0.5f, kMin + 350, 3},
        {"stars at the top", 0, kMax, 100, 0.5f, 350, kMax},
        {"a star bonus past the top", 0, 0, kMax, 0.5f, kMax, 3},
        {"a huge float rate", 0, 0, 100, 1e30f, kMax, 3},
        {"an infinite float rate", 0, 0, 100, std::numeric_limits<float>::infinity(), kMax, 3},
        {"a NaN float rate", 0, 0, 100, kNaN, 300, 3},
        {"a negative float rate", 0, 0, 100, -1e30f, kMin + 300, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeManager::set_scale(1);
        levelrule::LevelValues values;
        values.money = c.starMoney;
        values.itemmoney = c.itemmoney;
        // No saved stars, so all three count as new and the star total rises by three unless it is
        // already at the limit.
        values.nowStars = 0;
        SetLevelRecord(1, values);
        Player()->set_money(c.moneyBefore);
        Player()->set_totalStars(c.totalStarsBefore);

        CarParkGameRule* rule = LoadIngame();
        ASSERT_TRUE(rule);
        rule->time = 100;
        PostMissionComplete();
        Seconds(2.1);
        EXPECT_EQ(Player()->money(), c.moneyAfter);
        EXPECT_EQ(Player()->totalStars(), c.totalStarsAfter);
    }
}
