// Reward pops and coin figures: the deferred credit, the two pops, the reward handlers, the
// counting text and the coin counter, on the virtual real-time clock.
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ports/FinalPosition.h"
#include "framework/ports/GetRewardAnim.h"
#include "framework/ports/TimeManager.h"
#include "framework/shell/DeferredCredit.h"
#include "meta/rewardads/WatchAdButtonWithTwoStates.h"
#include "meta/rewards/Coins.h"
#include "meta/rewards/FlyingMoney.h"
#include "meta/rewards/RewardResponses.h"
#include "meta/rewards/TextChangeAnimation.h"
#include "meta/rewards/moneyShow.h"
#include "tests/meta/rewards/RewardsFixture.h"
#include "tests/support/SoundGroupLog.h"

using namespace engine;

namespace {

// Builds small reward screens in code and steps the clock around the moments when coins, pops and
// figures should change. MakeResponses gives a screen with or without a pop, and Target gives the
// counter that pops fly to. Many tests stop just before and just after a moment, or wait on
// afterwards to show that nothing is paid twice. Tests that freeze time set the scale back to 1
// themselves.
class RewardPopsTest : public rewardstest::RewardsTest {
protected:
    // A screen with a RewardResponses; the pop (with its source text) only when asked.
    RewardResponses* MakeResponses(bool withPop) {
        GameObject* screen = GameObject::Create("RewardScreen");
        auto* r = screen->AddComponent<RewardResponses>();
        // Without a pop both fields stay unset, which is the case where a reward has nothing to
        // wait for.
        if (withPop) {
            GameObject* popObject = GameObject::Create("CashAnim");
            popObject->transform()->SetParent(screen->transform(), false);
            Text* source = MakeText("CashText", "", screen->transform());
            auto* pop = popObject->AddComponent<GetRewardAnim>();
            pop->targetText = source->transform();
            r->cashAnim = popObject;
            r->cashAnimText = source;
        }
        return r;
    }
    static FinalPosition* Target(const Vector3& at) {
        GameObject* go = GameObject::Create("CoinCounter");
        go->transform()->set_position(at);
        // The component is added while the object is inactive, so it first wakes up with the
        // object already at its final position.
        go->SetActive(false);
        auto* p = go->AddComponent<FinalPosition>();
        go->SetActive(true);
        return p;
    }
};

}  // namespace

// The frozen rows expect the same 2 s as the running ones, so the wait cannot depend on the time
// scale. Without a pop the money must be there before a single frame has passed.
TEST_F(RewardPopsTest, CoinRewardLandsWithThePopOnRealTimeOrAtOnceWithoutOne) {
    struct Case {
        bool withPop;
        float scale;
        double landsAfter;
    };
    for (const Case& c : {Case{true, 1, 2.0}, Case{true, 0, 2.0}, Case{false, 1, 0.0}, Case{false, 0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "pop " << c.withPop << ", scale " << c.scale);
        SetMoney(1000);
        testsupport::SoundGroupLog::Clear();
        TimeManager::set_scale(c.scale);
        RewardResponses* r = MakeResponses(c.withPop);
        Frames(1);
        r->CoinReward(50);
        if (c.landsAfter > 0) {
            EXPECT_EQ(TextOf(r->cashAnimText.get()), "+50");
            // Two steps before the landing neither the money nor the sound may have come; three
            // steps later both must have.
            Seconds(c.landsAfter - 2 * kStep);
            EXPECT_EQ(Money(), 1000);
            EXPECT_EQ(SoundCount("Buy"), 0);
            Seconds(3 * kStep);
        } else {
            EXPECT_EQ(Money(), 1050) << "at once";
            Frames(1);
        }
        EXPECT_EQ(Money(), 1050);
        EXPECT_EQ(SoundCount("Buy"), 1);
        // Waits past a whole further pop, to catch a credit that comes a second time.
        Seconds(3);
        EXPECT_EQ(Money(), 1050) << "only once";
        Destroy(r->gameObject());
        TimeManager::set_scale(1);
        // Destroy takes effect with the frame, so the old screen is gone before the next case
        // builds its own.
        Frames(1);
    }
}

// Interrupts two pops 0.5 s into their flight, by a scene change or by the quit event. Both ways
// must pay what is owed at once and leave nothing behind to be paid later.
TEST_F(RewardPopsTest, CoinsOfAPopStillFlyingAreCreditedOnceWhenTheSceneGoesOrTheProgramQuits) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "scene change");
        // The scene change round ends in another scene, so each round starts again from the same
        // one.
        LoadScene("Garage");
        SetMoney(100);
        RewardResponses* r = MakeResponses(true);
        Frames(1);
        r->CoinReward(50);
        r->CoinReward(25);
        Seconds(0.5);
        EXPECT_EQ(DeferredCredit::PendingCoins(), 75);
        // A waiting payout that asks for another one (a claim paying through a pop): both run.
        DeferredCredit::After(1, [] { DeferredCredit::Coins(5, 2); });
        // The nested credit is queued while the waiting ones are being settled, so settling has to
        // go on until none are left; a single pass over the entries present at the start would
        // lose its 5 coins. The sum is 100 + 50 + 25 + 5 = 180.
        if (quit) ApplicationEvents::SendQuit();
        else LoadScene("ingame");
        EXPECT_EQ(Money(), 180);
        EXPECT_EQ(PlayerPrefs::GetInt("UserData_money"), 180) << "stored at once";
        Seconds(3);
        EXPECT_EQ(Money(), 180) << "and only once";
        EXPECT_EQ(DeferredCredit::PendingCount(), 0);
    }
}

// Follows the flying copy through rise, flight and a fade of 0.2 s. The two kinds share the time
// differently, 1.0 + 0.8 against 0.8 + 1.0, but with the fade both last 2 s. FlyingMoney flies
// even when isMoneyReward is false; GetRewardAnim then stays above its source.
TEST_F(RewardPopsTest, BothPopsRiseFlyAndFadeOnTheirOwnSharesAndFlyingMoneyAlwaysFlies) {
    struct Case {
        const char* name;
        bool flying;  // FlyingMoney
        bool isMoneyReward;
        double rise, flight;  // seconds
        float height;
        bool flies;
    };
    const Case cases[] = {
        {"GetRewardAnim", false, true, 1.0, 0.8, 40, true},
        {"GetRewardAnim without flight", false, false, 1.0, 0.0, 40, false},
        {"FlyingMoney", true, true, 0.8, 1.0, 20, true},
        {"FlyingMoney told not to fly", true, false, 0.8, 1.0, 20, true},
    };
    // No pop is handed this target; they have to find it by themselves.
    FinalPosition* counter = Target({500, 600, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeManager::set_scale(0);  // real time: plays while frozen
        GameObject* panel = GameObject::Create("Panel");
        Text* source = MakeText("PopText", "+5", panel->transform());
        source->transform()->set_position({100, 200, 0});
        // FlyingMoney is a kind of GetRewardAnim, so the same fields and the same PlayAnim call
        // serve both.
        GetRewardAnim* pop = c.flying ? panel->AddComponent<FlyingMoney>() : panel->AddComponent<GetRewardAnim>();
        pop->targetText = source->transform();
        pop->isMoneyReward = c.isMoneyReward;
        GameObject* copy = pop->PlayAnim();
        ASSERT_NE(copy, nullptr);
        // The raw pointer is good only while the copy lives. After the fade the check goes through
        // the handle, which can be asked about an object that has gone.
        Handle<GameObject> h(copy);
        Seconds(c.rise);
        // The source stands at y 200, so the top of the rise is 240 for GetRewardAnim and 220 for
        // FlyingMoney.
        EXPECT_NEAR(copy->transform()->position().y, 200 + c.height, 0.5);
        Seconds(c.flight + kStep);
        // From (100, 240) to (500, 600) is about 538 units, and 0.1 % of that is roughly 0.54, so
        // a limit of 1 allows for the easing but not for a pop that stops short.
        if (c.flies) EXPECT_LT((copy->transform()->position() - counter->transform()->position()).magnitude(), 1.0f) << "at the counter (out-expo ends within 0.1 %)";
        else EXPECT_NEAR(copy->transform()->position().x, 100, 0.01);
        Seconds(0.2 + kStep);
        EXPECT_FALSE(h.get() && !h->IsDestroyRequested()) << "gone after its fade";
        EXPECT_EQ(source->transform()->position(), Vector3(100, 200, 0)) << "the source never moves";
        DestroyImmediate(panel);
        TimeManager::set_scale(1);
    }
}

// The money is credited before anything moves; the pop and the counting are only shown afterwards.
// The reward figure counts from 100 to 300 in 2 s and the total from 1000 to 1200 in 1 s, both
// starting when the pop lands.
TEST_F(RewardPopsTest, CountedRewardCreditsAtOnceThenCountsBothFiguresAndHidesTheAdvertOffer) {
    SetMoney(0);
    RewardResponses* r = MakeResponses(true);
    r->TargetText = MakeText("Reward", "100");
    r->TargetTotalText = MakeText("Total", "1000");
    auto* offer = r->gameObject()->AddComponent<WatchAdButtonWithTwoStates>();
    GameObject* available = GameObject::Create("WatchAd");
    offer->availableObject = available;
    Frames(1);
    // Switched on after the first frame, so that anything the offer does to it at its start comes
    // earlier and the hiding checked below is due to the count.
    available->SetActive(true);
    r->CoinCountRewardWithAnim(200);
    EXPECT_EQ(Money(), 200) << "credited at once";
    EXPECT_EQ(TextOf(r->cashAnimText.get()), "+200");
    Seconds(2 + kStep);  // the pop
    EXPECT_GE(SoundCount("Buy"), 1);
    EXPECT_EQ(SoundCount("GetReward"), 1);
    // Half a second into the count the reward stands near 150, a quarter of its way, and the total
    // near 1100, half of its way.
    Seconds(0.5);
    const int reward = std::stoi(r->TargetText->text());
    const int total = std::stoi(r->TargetTotalText->text());
    EXPECT_GT(reward, 100);
    EXPECT_LT(reward, 200) << "a quarter of the way over 2 s";
    EXPECT_GT(total, 1100);
    EXPECT_LT(total, 1200);
    // Now 1.1 s into the count: the total has ended, while the reward figure still has almost a
    // second to go.
    Seconds(0.6);
    EXPECT_EQ(r->TargetTotalText->text(), "1200") << "the total ends after 1 s";
    EXPECT_FALSE(available->activeSelf()) << "its end hides the offer";
    EXPECT_FALSE(offer->enabled());
    Seconds(1);
    EXPECT_EQ(r->TargetText->text(), "300");
    EXPECT_EQ(Money(), 200);
}

// The shown 150 is credited once, 10 + 150 = 160. The figure then climbs to 300, which is 150
// times the raised multiplier of 2, without paying the difference.
TEST_F(RewardPopsTest, MultipliedRewardCreditsTheShownFigureAndRaisesTheMultiplier) {
    SetMoney(10);
    RewardResponses* r = MakeResponses(true);
    r->TargetText = MakeText("Reward", "150");
    r->TargetMultiText = MakeText("Multi", "x1");
    Frames(1);
    r->CoinRewardWithAnim(1);
    EXPECT_EQ(Money(), 160);
    // The multiplier text changes with the landing of the pop, and the count to 300 follows after
    // it.
    Seconds(2 + kStep);
    EXPECT_EQ(r->TargetMultiText->text(), "x2");
    Seconds(2.5);
    EXPECT_EQ(r->TargetText->text(), "300");
}

// The whole text must be a number. A lenient parse would stop at the comma and read "1,500" as 1,
// crediting a wrong sum without notice.
TEST_F(RewardPopsTest, AFigureThatIsNotANumberLogsAndCreditsNothing) {
    SetMoney(10);
    RewardResponses* r = MakeResponses(true);
    r->TargetText = MakeText("Reward", "1,500");
    Frames(1);
    r->CoinRewardWithAnim(1);
    EXPECT_EQ(Money(), 10);
    EXPECT_TRUE(log.HasContaining("RewardResponses: the text \"1,500\" is not a number"));
    // The 30 coins are known here without the text, yet they are not credited either: the figure
    // is parsed before the money is touched.
    r->CoinCountRewardWithAnim(30);
    EXPECT_EQ(Money(), 10) << "stops at the parse";
}

// Timed counts must end within 1 s whatever the distance, 100 up or 400 down. Speed counts take as
// long as the distance needs and get up to 10 s.
TEST_F(RewardPopsTest, CountingTextEndsOnItsTargetInEveryMode) {
    struct Case {
        const char* name;
        const char* shown;
        bool speedMode;
        int to;
        double within;
    };
    const Case cases[] = {
        {"timed up", "0", false, 100, 1.0},
        {"timed down", "500", false, 100, 1.0},
        {"speed up", "100", true, 500, 10.0},
        {"speed down", "500", true, 100, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* t = MakeText("Figure", c.shown);
        auto* anim = t->gameObject()->AddComponent<TextChangeAnimation>();
        anim->isSpeedIncrease = c.speedMode;
        anim->speed = 60;
        Frames(1);
        int ended = 0;
        anim->ChangeNum(c.to, [&] { ++ended; });
        EXPECT_TRUE(anim->isStartChange);
        int last = std::stoi(c.shown);
        bool monotone = true;
        // The frame limit turns a count that never ends into a failed check instead of an endless
        // loop; the two extra frames allow for rounding.
        for (int i = 0; i < static_cast<int>(c.within / kStep) + 2 && anim->isStartChange; ++i) {
            Frames(1);
            const int now = std::stoi(t->text());
            // Judged from the last figure seen: while it is below the target a fall is wrong, and
            // once it is at or above the target a rise is wrong.
            if (c.to > last ? now < last : now > last) monotone = false;
            last = now;
        }
        EXPECT_TRUE(monotone);
        EXPECT_EQ(t->text(), std::to_string(c.to));
        EXPECT_FALSE(anim->isStartChange);
        EXPECT_EQ(ended, 1);
        Seconds(1);
        EXPECT_EQ(ended, 1) << "once";
        DestroyImmediate(t->gameObject());
    }
}

TEST_F(RewardPopsTest, CountingTextHalfWayIsLinearAndSameValueOrRetargetBehave) {
    Text* t = MakeText("Figure", "0");
    auto* anim = t->gameObject()->AddComponent<TextChangeAnimation>();
    anim->soundName = "GetReward";
    Frames(1);
    int ended = 0;
    // Asking for the value already shown starts no count and plays no sound.
    anim->ChangeNum(0, [&] { ++ended; });
    EXPECT_FALSE(anim->isStartChange) << "the value already shown: nothing";
    EXPECT_EQ(SoundCount("GetReward"), 0);

    anim->ChangeNum(100, [&] { ++ended; });
    EXPECT_EQ(SoundCount("GetReward"), 1);
    Seconds(0.5);
    EXPECT_NEAR(std::stoi(t->text()), 50, 3);
    // Half a second later the figure is near 100, halfway from 0 to 200. Starting from the 50 on
    // screen would have given about 125.
    anim->ChangeNum(200);  // re-target: the clock starts again from the start value
    Seconds(0.5);
    EXPECT_NEAR(std::stoi(t->text()), 100, 4);
    Seconds(0.5 + kStep);
    EXPECT_EQ(t->text(), "200");
    // Of the calls so far two passed a callback, and in total one has run.
    EXPECT_EQ(ended, 1);

    anim->ChangeNum("$", 300);
    Seconds(1 + kStep);
    EXPECT_EQ(t->text(), "$300") << "the prefix stays";
    log.Clear();
    // The call without a prefix reads the text as it stands. "$300" does not parse, so the count
    // is refused and logged, and a figure with a prefix has to be changed through the form that
    // names it.
    anim->ChangeNum(400);
    EXPECT_FALSE(anim->isStartChange);
    EXPECT_TRUE(log.HasContaining("TextChangeAnimation: the text \"$300\" is not a number"));
}

// The first refresh puts 500 on screen without a count or a sound; a later change is found by
// polling and counted up with one.
TEST_F(RewardPopsTest, CoinCounterShowsFirstSilentlyThenCountsAndPollsWhileFrozen) {
    SetMoney(500);
    Text* t = MakeText("Coins", "0");
    // Inactive until the text field is assigned, so the counter does not wake up without its
    // label.
    t->gameObject()->SetActive(false);
    auto* counter = t->gameObject()->AddComponent<moneyShow>();
    counter->text = t;
    t->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(t->text(), "500");
    EXPECT_EQ(SoundCount("GetReward"), 0) << "the first refresh is silent";

    TimeManager::set_scale(0);
    SetMoney(800);
    // One step longer than half a second, enough for the next poll to come round although the game
    // is frozen.
    Seconds(0.5 + kStep);
    EXPECT_EQ(SoundCount("GetReward"), 1) << "polled on real time while frozen";
    int highest = 0;
    // Samples the figure after each frame, because a count that shot past 800 and came back would
    // look right at its end.
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        highest = std::max(highest, std::stoi(t->text()));
    }
    EXPECT_EQ(t->text(), "800");
    EXPECT_EQ(highest, 800) << "never beyond the new total";
    TimeManager::set_scale(1);
}

// Unlike the counter above, the plain label waits on game time: 0.6 s of running time is enough
// for an update, while 2 s under a freeze bring none.
TEST_F(RewardPopsTest, ThePlainCoinLabelFollowsTheCoinsEveryHalfSecondOfGameTime) {
    SetMoney(70);
    Text* t = MakeText("CoinLabel", "");
    auto* label = t->gameObject()->AddComponent<Coins>();
    label->text = t;
    Frames(1);
    EXPECT_EQ(t->text(), "70") << "at start";
    SetMoney(90);
    Seconds(0.6);
    EXPECT_EQ(t->text(), "90");
    TimeManager::set_scale(0);
    SetMoney(95);
    Seconds(2);
    EXPECT_EQ(t->text(), "90") << "game time: a freeze holds it";
    TimeManager::set_scale(1);
    // With time running again the label picks up the 95 set during the freeze, so the change was
    // delayed and not lost.
    Seconds(0.6);
    EXPECT_EQ(t->text(), "95");
}
