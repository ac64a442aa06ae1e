// The daily bonus on an injected calendar: the day sequences as one table, the claim order and
// looks with the shipped panel's day items, the once-per-day garage question, and the faults:
// reopening without a claim, a double tap, New Year and an out-of-row "DayNumber".
#include <map>
#include <variant>

#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "framework/shell/NotificationCenter.h"
#include "meta/daily/CoinItem.h"
#include "meta/daily/DailyBonusControl.h"
#include "meta/daily/DailyBonusCtrl.h"
#include "meta/daily/DailyPanelW.h"
#include "meta/daily/DayItem.h"
#include "meta/daily/DailyDay.h"
#include "meta/rewardads/RewardWatchAdButtonItem.h"
#include "tests/meta/rewards/RewardsFixture.h"
#include "tests/support/ResetPlayerData.h"

using namespace engine;

namespace dailytest {
// Counts the daily panel's bus posts.
class PostCounter : public MonoBehaviour {
    // The runtime type entry lets the registration below bind this component's methods by name.
    PR_TYPE(PostCounter, MonoBehaviour)
public:
    // Static, so the figures outlive the component and can be read without finding it; they would
    // also carry over from test to test, which is why the fixture clears them in SetUp.
    static inline std::map<std::string, int> counts;
    void FreshRedPointSymbol() { ++counts["FreshRedPointSymbol"]; }
    void FreshCheckState() { ++counts["FreshCheckState"]; }
    // Subscribes in Start, so posts sent before the component's first frame are not counted.
    void Start() override {
        for (const char* m : {"FreshRedPointSymbol", "FreshCheckState"})
            NotificationCenter::DefaultCenter()->AddObserver(this, m);
    }
};
}  // namespace dailytest

// AddObserver receives just the object and a name, so the handlers are registered under the same
// strings. Renaming one means changing the string here, in Start and in the map key.
PR_REGISTER(dailytest::PostCounter) {
    type.Method("FreshRedPointSymbol", &dailytest::PostCounter::FreshRedPointSymbol);
    type.Method("FreshCheckState", &dailytest::PostCounter::FreshCheckState);
}

namespace {

using dailytest::PostCounter;

// Opens the daily panel on a chosen date, in a plain or a shipped form, and reads the outcome from
// the stored preferences, the money and the counted posts. Opening again first destroys the panel
// before it, so a chain of openings on different dates behaves like a player coming back day after
// day, with the preferences as the memory between them.
class DailyBonusTest : public rewardstest::RewardsTest {
protected:
    // The frame at the end lets PostCounter's Start subscribe before a test makes its first claim;
    // without it the early posts would be missed.
    void SetUp() override {
        RewardsTest::SetUp();
        PostCounter::counts.clear();
        GameObject::Create("Posts")->AddComponent<PostCounter>();
        Frames(1);
    }
    // Opens a row of seven plain day items (they call a claim back at once) on that day.
    DailyBonusControl* OpenPlain(int year, int day, DailyBonusControl::loopType loop) {
        // The date is set before the panel exists, because the panel works out its day index when
        // it opens.
        rewardstest::SetDayOfYear(year, day);
        // Destroyed at once rather than at the end of the frame, so the old and the new panel are
        // never alive together.
        if (panel_) DestroyImmediate(panel_.get());
        GameObject* go = GameObject::Create("PlainDaily");
        // Kept inactive while it is built, so the control wakes up with its loop type and its
        // seven days already in place.
        go->SetActive(false);
        auto* c = go->AddComponent<DailyBonusControl>();
        c->dayLoop = loop;
        for (int i = 0; i < 7; ++i) {
            GameObject* d = GameObject::Create("Day" + std::to_string(i + 1));
            d->transform()->SetParent(go->transform(), false);
            d->AddComponent<OneDayItem>();
        }
        // Runs after the children are attached and before activation; called earlier it would have
        // no days to find.
        c->SearchDays();
        go->SetActive(true);
        panel_ = go;
        Frames(1);
        return c;
    }
    // The shipped panel, under a canvas, on that day.
    DailyBonusControl* OpenShipped(int year, int day) {
        rewardstest::SetDayOfYear(year, day);
        // Both openers share panel_, so a plain and a shipped panel can follow each other within
        // one test.
        if (panel_) DestroyImmediate(panel_.get());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = Instantiate(Template::LoadAsset("UIPrefabs/DailyPanel"), canvas->transform());
        EXPECT_NE(go, nullptr);
        // The canvas is kept, not the panel itself: destroying the canvas takes the panel below it
        // along.
        panel_ = canvas;
        Frames(2);
        return go ? go->GetComponent<DailyBonusControl>() : nullptr;
    }
    // The default of -1 tells an index that was never stored from a stored index 0.
    static int Index() { return PlayerPrefs::GetInt("DayNumber", -1); }
    // Takes a pointer to member, so one helper can look at different parts of the item. A part
    // that is not set counts as inactive instead of being dereferenced.
    static bool Active(CoinItem* item, Handle<GameObject> CoinItem::*part) {
        GameObject* g = (item->*part).get();
        return g && g->activeSelf();
    }
    Handle<GameObject> panel_;
};

}  // namespace

// Each case starts from wiped data and replays its steps, opening a new panel for each. The index
// is stored by the opening, not by the claim: the first case claims nothing and still expects 0.
TEST_F(DailyBonusTest, DaySequencesWalkTheRowStartItAgainAfterAMissAndCrossNewYear) {
    using L = DailyBonusControl::loopType;
    // One step: open the panel on (year, day), claim today's normal reward or not, and the
    // index expected afterwards.
    struct Step {
        int year, day;
        bool claim;
        int index;
    };
    struct Case {
        const char* name;
        L loop;
        std::vector<Step> steps;
    };
    // Seven claims on days 100 to 106 expect indexes 0 to 6. The eighth, on day 107, has no item
    // left and shows the loop type: 0 for restart, 6 for continueLastDay.
    auto week = [](L loop, int after) {
        std::vector<Step> s;
        for (int i = 0; i < 7; ++i) s.push_back({2026, 100 + i, true, i});
        s.push_back({2026, 107, true, after});
        return s;
    };
    // The year ends are the delicate rows. 2026 has 365 days, so 364 is 30 December and 1 January
    // comes two days later, a miss that goes back to 0. 2028 is a leap year, so day 366 is
    // directly followed by day 1 of 2029 and the index moves on to 1.
    const std::vector<Case> cases = {
        {"very first start", L::restart, {{2026, 100, false, 0}}},
        {"consecutive claims, then a missed day", L::restart,
         {{2026, 100, true, 0}, {2026, 101, true, 1}, {2026, 103, false, 0}}},
        {"after the last item: restart", L::restart, week(L::restart, 0)},
        {"after the last item: continue on it", L::continueLastDay, week(L::continueLastDay, 6)},
        {"31 December then 1 January", L::restart, {{2026, 364, true, 0}, {2026, 365, true, 1}, {2027, 1, true, 2}}},
        {"leap year: 31 December is day 366", L::restart, {{2028, 366, true, 0}, {2029, 1, true, 1}}},
        {"30 December then 1 January is a miss", L::restart, {{2026, 364, true, 0}, {2027, 1, false, 0}}},
        {"reopening on a day without a claim stays", L::restart,
         {{2026, 100, true, 0}, {2026, 101, false, 1}, {2026, 101, false, 1}, {2026, 101, false, 1},
          {2026, 101, true, 1}, {2026, 102, false, 2}}},
        {"the same day again after a claim", L::restart, {{2026, 100, true, 0}, {2026, 100, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the day stored by one case would count as yesterday or as a miss in
        // the next.
        testsupport::ResetPlayerData();
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << s.year << " day " << s.day);
            DailyBonusControl* control = OpenPlain(s.year, s.day, c.loop);
            if (s.claim) {
                // The plain items call back at once, so the claim is already stored when the next
                // two lines read it.
                control->OnClickGetRewards();
                EXPECT_TRUE(DailyBonusControl::HasGotNomalReward());
                EXPECT_EQ(PlayerPrefs::GetInt("NowDay"), s.day);
            }
            // Checked for steps with and without a claim, since claiming must not move the index;
            // it moves at the opening on a later day.
            EXPECT_EQ(Index(), s.index);
        }
    }
}

// Plants a stored index beyond either end of the seven items. 42 is held at the last item, 6, and
// -7 becomes -1, which stands for no item.
TEST_F(DailyBonusTest, AStoredDayNumberOutsideTheRowIsHeldInsideIt) {
    for (int stored : {42, -7}) {
        SCOPED_TRACE(stored);
        testsupport::ResetPlayerData();
        // The stored day is the day the panel is opened on, so the planted index is taken up as it
        // is and not advanced to a next day first.
        PlayerPrefs::SetInt("NowDay", 100);
        PlayerPrefs::SetInt("DayNumber", stored);
        DailyBonusControl* control = OpenPlain(2026, 100, DailyBonusControl::loopType::restart);
        EXPECT_EQ(control->DayIndex(), stored > 0 ? 6 : -1);
        control->OnClickGetRewards();  // no crash, and a claim only on a real item
        // At index 6 there is an item to claim; at -1 there is none, so the claim must leave the
        // reward untaken.
        EXPECT_EQ(DailyBonusControl::HasGotNomalReward(), stored > 0);
        OpenPlain(2026, 101, DailyBonusControl::loopType::restart);
        EXPECT_EQ(Index(), stored > 0 ? 0 : 0) << "the next day starts within the row";
    }
}

TEST_F(DailyBonusTest, TheGarageAsksOncePerDayNumber) {
    // Each row is a day and the answers to consecutive calls on it. Going back from 101 to 100
    // answers true again, so the question is whether the day differs from the last one asked
    // about, not whether it is later.
    const std::pair<int, std::vector<bool>> days[] = {{100, {true, false, false}}, {101, {true, false}}, {100, {true}}};
    for (const auto& [day, answers] : days) {
        rewardstest::SetDayOfYear(2026, day);
        for (bool expected : answers) EXPECT_EQ(DailyBonusControl::TodayIsFirstEnterGame(), expected) << day;
    }
}

// Follows one day through the normal claim and then the advert claim. The red point post goes out
// with the tap, while the stored day, the money and the FreshCheckState post wait about 2 s for
// the pop.
TEST_F(DailyBonusTest, AClaimPostsAtOnceAndIsStoredWhenTheShippedItemsPopLands) {
    SetMoney(0);
    DailyBonusControl* control = OpenShipped(2026, 100);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->dayList.size(), 7u);
    auto* day1 = dynamic_cast<CoinItem*>(control->dayList[0].get());
    ASSERT_NE(day1, nullptr);
    EXPECT_EQ(day1->dayText->text(), "Today");
    // Nothing taken: both buttons shown, no day marked taken.
    EXPECT_EQ(control->getRewardButton->transform()->localScale().x, 1);
    // The buttons are hidden by scaling them to 0, so the checks read localScale and not
    // activeSelf.
    EXPECT_EQ(control->watchAdToGetMoreReward->transform()->localScale().x, 1);
    EXPECT_FALSE(Active(day1, &CoinItem::hasGotRewardShow));

    // Goes through the button's own click event, so the wiring inside the shipped panel is covered
    // as well.
    control->getRewardButton->onClick().Invoke();
    EXPECT_EQ(PostCounter::counts["FreshRedPointSymbol"], 1) << "at once";
    EXPECT_FALSE(DailyBonusControl::HasGotNomalReward()) << "not before the pop lands";
    control->OnClickGetRewards();  // a second tap while the first lands
    // Stops two steps short of 2 s, and the later wait of three steps ends one step past it.
    // Together they pin the landing to 2 s from both sides.
    Seconds(2 - 2 * kStep);
    EXPECT_EQ(PlayerPrefs::GetInt("NowDay"), 0);
    Seconds(3 * kStep);
    EXPECT_TRUE(DailyBonusControl::HasGotNomalReward());
    EXPECT_EQ(PlayerPrefs::GetInt("NowDay"), 100);
    EXPECT_EQ(PostCounter::counts["FreshCheckState"], 1);
    EXPECT_EQ(Money(), 100) << "day 1 pays 100, once";
    // Normal taken: the advert button stays, the item shows its advert look.
    EXPECT_EQ(control->getRewardButton->transform()->localScale().x, 0);
    EXPECT_EQ(control->watchAdToGetMoreReward->transform()->localScale().x, 1);
    EXPECT_TRUE(Active(day1, &CoinItem::ADRewardShow));
    EXPECT_FALSE(Active(day1, &CoinItem::nomalRewardShow));

    // Called directly in place of a played advert. It pays 200 on top of the first 100, so the
    // total becomes 300.
    control->FinishWatchAd();
    Seconds(2 - 2 * kStep);
    EXPECT_FALSE(DailyBonusControl::HasGotAdsReward()) << "the advert reward lands 2 s later";
    Seconds(3 * kStep);
    EXPECT_TRUE(DailyBonusControl::HasGotAdsReward());
    EXPECT_EQ(Money(), 300) << "the advert doubles the day's";
    EXPECT_EQ(control->watchAdToGetMoreReward->transform()->localScale().x, 0);
    EXPECT_TRUE(Active(day1, &CoinItem::hasGotRewardShow)) << "both taken: today is marked taken";
}

// The first two taps fall in the same frame and the third 0.3 s later, still inside the 0.5 s
// delay, so a claim that is merely scheduled must already block further ones.
TEST_F(DailyBonusTest, TwoTapsOfTheDelayedClaimClaimOnce) {
    SetMoney(0);
    DailyBonusControl* control = OpenShipped(2026, 100);
    ASSERT_NE(control, nullptr);
    control->OnClickGetRewards_Delay(0.5f);
    control->OnClickGetRewards_Delay(0.5f);
    Seconds(0.3);
    control->OnClickGetRewards_Delay(0.5f);
    // Long enough for the 0.5 s delay, the 2 s pop and any second payment that might trail behind.
    Seconds(4);
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(PostCounter::counts["FreshRedPointSymbol"], 1);
}

TEST_F(DailyBonusTest, AClaimStillLandingWhenTheSceneGoesIsStoredAndPaidOnce) {
    SetMoney(0);
    DailyBonusControl* control = OpenShipped(2026, 100);
    ASSERT_NE(control, nullptr);
    control->OnClickGetRewards();
    Seconds(0.5);
    // The scene goes 0.5 s into the 2 s pop, so the claim has to be settled by the scene change
    // itself.
    LoadScene("Garage");
    EXPECT_TRUE(DailyBonusControl::HasGotNomalReward());
    EXPECT_EQ(Money(), 100);
    // Passes the moment the pop would have landed, to show that the settled claim is not paid
    // again.
    Seconds(3);
    EXPECT_EQ(Money(), 100);
}

// Here no claim is made by hand: opening the window and waiting is enough for the payout.
TEST_F(DailyBonusTest, TheOlderFiveDayWindowPaysOncePerDayAndWalksConsecutiveDays) {
    SetMoney(0);
    auto open = [&](int year, int day) {
        rewardstest::SetDayOfYear(year, day);
        if (panel_) DestroyImmediate(panel_.get());
        GameObject* go = GameObject::Create("FiveDays");
        go->SetActive(false);
        auto* ctrl = go->AddComponent<DailyBonusCtrl>();
        for (int i = 0; i < 5; ++i) {
            GameObject* d = GameObject::Create("Day");
            d->transform()->SetParent(go->transform(), false);
            auto* item = d->AddComponent<DayItem>();
            // The items pay 10, 20, 30, 40 and 50, so the money gained tells which day was paid.
            item->coins = 10 * (i + 1);
            item->money = MakeText("Money", "", d->transform());
            ctrl->list.push_back(item);
        }
        go->SetActive(true);
        panel_ = go;
        Seconds(2.5);
        return ctrl;
    };
    struct Step {
        int year, day, index, money;
    };
    // Money is the running total. Day 100 pays 10 and its reopening nothing, day 101 pays 20 for
    // 30, the gap to day 365 restarts at 10 for 40, and 1 January follows on with 20 for 60.
    const Step steps[] = {{2026, 100, 0, 10}, {2026, 100, 0, 10}, {2026, 101, 1, 30},
                          {2026, 365, 0, 40}, {2027, 1, 1, 60}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.year << " day " << s.day);
        open(s.year, s.day);
        EXPECT_EQ(PlayerPrefs::GetInt("DailyBouns"), s.index);
        EXPECT_EQ(Money(), s.money);
        EXPECT_TRUE(DailyBonusCtrl::IsGot());
    }
}
