// The flying gift: the reward table as one table of weights and draws, the first-time reward,
// the gas rewards and their dialog, the dialog's freeze lock, the interval on game time and the
// show without paths.
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/ports/TimeManager.h"
#include "meta/gift/DialogPanel_FlyReward.h"
#include "meta/gift/FlyRewardControl.h"
#include "meta/gift/FlyRewards.h"
#include "meta/gift/FlyRewardsDemo.h"
#include "tests/meta/rewards/RewardsFixture.h"
#include "tests/support/ResetPlayerData.h"

using namespace engine;

namespace {

// Builds reward tables and dialogs in code and drives them by hand, so that weights, texts and
// callbacks are known exactly. Table turns weights into listeners that count their hits, and
// MakeDialog builds a hidden dialog whose buttons are checked through active flags. The tests go
// from the bare draw to the dialog, then to the gas rewards that join reward and dialog, and end
// with the control that times the gift.
class FlyGiftTest : public rewardstest::RewardsTest {
protected:
    // A table whose actions count their draws.
    FlyRewards* Table(const std::vector<float>& weights, std::vector<int>& hits) {
        // Sized before any listener exists, because the listeners write into it by reference. The
        // caller's vector must outlive the table, and a repeated call with the same vector starts
        // its counts at 0 again.
        hits.assign(weights.size(), 0);
        auto* table = GameObject::Create("Gift")->AddComponent<FlyRewards>();
        std::vector<FlyRewardAction> actions(weights.size());
        for (size_t i = 0; i < weights.size(); ++i) {
            actions[i].weight = weights[i];
            actions[i].action.AddListener(table, [&hits, i] { ++hits[i]; });
        }
        // Handed over only when the weights are filled in, since the shares in actionRateList are
        // worked out from them.
        table->SetActionList(std::move(actions));
        return table;
    }
    // The dialog with its three buttons and two looks, hidden as the scene has it.
    DialogPanel_FlyReward* MakeDialog() {
        GameObject* go = GameObject::Create("Dialog");
        auto* d = go->AddComponent<DialogPanel_FlyReward>();
        d->info = MakeText("Info", "", go->transform());
        // Pairs a name with a pointer to member, so the five parts are made in one loop; a new
        // part of the dialog needs just one more pair.
        for (auto [name, field] : {std::pair{"OK", &DialogPanel_FlyReward::ok}, {"Yes", &DialogPanel_FlyReward::yes},
                                   {"No", &DialogPanel_FlyReward::no}, {"HaveAd", &DialogPanel_FlyReward::havead},
                                   {"NoAd", &DialogPanel_FlyReward::noad}}) {
            GameObject* part = GameObject::Create(name);
            part->transform()->SetParent(go->transform(), false);
            d->*field = part;
        }
        // Hidden last, once its fields are set; ShowInfo is what brings it up.
        go->SetActive(false);
        return d;
    }
};

}  // namespace

// Checks the shares first and the draws after them, so a failure shows whether the split or the
// lookup is wrong.
TEST_F(FlyGiftTest, WeightsShareOutZeroToOneAndEveryDrawBelowOneFindsItsAction) {
    struct Case {
        std::vector<float> weights;
        std::vector<std::pair<float, float>> shares;
        std::vector<std::pair<float, int>> draws;  // draw -> action, -1 for none
    };
    // Weights 100 and 300 add up to 400, so the first action gets 0 to 0.25 and the second 0.25 to
    // 1. A share includes its start but not its end: 0.25 already belongs to the second, and 1 to
    // none. A weight of 0 leaves an empty share, so with 1, 0, 1 the draw 0.5 skips to the third
    // action.
    const Case cases[] = {
        {{100, 300}, {{0, 0.25f}, {0.25f, 1}}, {{0, 0}, {0.2499f, 0}, {0.25f, 1}, {0.9999f, 1}, {1, -1}}},
        {{100}, {{0, 1}}, {{0, 0}, {0.5f, 0}, {0.99999f, 0}, {1, -1}}},
        {{1, 0, 1}, {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}}, {{0.49f, 0}, {0.5f, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weights.size());
        std::vector<int> hits;
        FlyRewards* table = Table(c.weights, hits);
        ASSERT_EQ(table->actionRateList.size(), c.shares.size());
        for (size_t i = 0; i < c.shares.size(); ++i) {
            EXPECT_FLOAT_EQ(table->actionRateList[i].from, c.shares[i].first);
            EXPECT_FLOAT_EQ(table->actionRateList[i].to, c.shares[i].second);
        }
        for (auto [r, action] : c.draws) {
            std::vector<int> before = hits;
            // Cleared for each draw, so that a "Null Action" logged by an earlier one cannot
            // satisfy a later check.
            log.Clear();
            EXPECT_EQ(table->InvokeAction(r), action >= 0) << r;
            if (action >= 0) EXPECT_EQ(hits[action], before[action] + 1) << r;
            else EXPECT_TRUE(log.Has("Null Action")) << r;
        }
        // The listeners hold a reference to this round's hits, so the table goes before the vector
        // does.
        DestroyImmediate(table->gameObject());
    }
}

TEST_F(FlyGiftTest, TheDrawNeverReachesOneSoAWatchedAdvertAlwaysPays) {
    // A fixed seed makes the run of draws repeatable.
    Random::InitState(7);
    std::vector<int> hits;
    FlyRewards* table = Table({100}, hits);
    for (int i = 0; i < 20000; ++i) ASSERT_LT(FlyRewards::Draw(), 1.0f);
    // The single action owns the whole range from 0 up to 1, so 500 draws must give exactly 500
    // hits; a draw of 1 would miss it and log "Null Action".
    for (int i = 0; i < 500; ++i) table->InvokeRandomAction();
    EXPECT_EQ(hits[0], 500);
    EXPECT_FALSE(log.Has("Null Action"));
}

TEST_F(FlyGiftTest, TheFirstTimeRewardIsGivenOncePerInstallation) {
    for (bool onlyFirst : {true, false}) {
        SCOPED_TRACE(onlyFirst);
        // Stands for a new installation; within a case the data is kept on purpose.
        testsupport::ResetPlayerData();
        int firsts = 0;
        std::vector<int> hits;
        // A new table stands for a new start of the program, while the preferences stay. With
        // onlyFirst, run 0 gives the first reward and then one from the table, and run 1 gives two
        // from the table. Without it, both runs begin with the first reward, so firsts reaches 2
        // and each run has one table hit.
        for (int run = 0; run < 2; ++run) {
            FlyRewards* table = Table({100}, hits);
            table->onlyFirstGiftReward = onlyFirst;
            table->firstRewardAction.weight = 1;
            table->firstRewardAction.action.AddListener(table, [&] { ++firsts; });
            table->InvokeRandomAction();
            table->InvokeRandomAction();  // considered once per run
            EXPECT_EQ(hits[0], run == 1 && onlyFirst ? 2 : 1) << "run " << run;
            DestroyImmediate(table->gameObject());
        }
        EXPECT_EQ(firsts, onlyFirst ? 1 : 2);
        EXPECT_EQ(PlayerPrefs::GetInt("GiftFlyRewardFirstReward"), 1);
    }
}

// One dialog per row is opened, closed by one button and pressed again. The time scale shows
// whether the lock is held, and the four counters show which callback ran.
TEST_F(FlyGiftTest, TheDialogHoldsTimeWithItsOwnLockUntilAnyButtonAndRunsThatCallbackOnce) {
    using Press = void (DialogPanel_FlyReward::*)();
    struct Case {
        const char* name;
        bool tip;
        Press press;
        int expectedCall;  // 0 ok, 1 watched, 2 no ad, 3 no
    };
    const Case cases[] = {
        {"tip OK", true, &DialogPanel_FlyReward::OnOK, 0},
        {"offer watched", false, &DialogPanel_FlyReward::OnWatchAdSucceed, 1},
        {"offer without advert", false, &DialogPanel_FlyReward::OnNoAD, 2},
        {"offer declined", false, &DialogPanel_FlyReward::OnNo, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogPanel_FlyReward* d = MakeDialog();
        int calls[4] = {0, 0, 0, 0};
        // All four callbacks are passed in both forms, so a button that runs the wrong one is
        // noticed too.
        d->ShowInfo(c.tip ? "You got full Gas." : "Get a gift by watching a short video!", [&] { ++calls[0]; }, c.tip,
                    [&] { ++calls[1]; }, [&] { ++calls[2]; }, [&] { ++calls[3]; });
        EXPECT_EQ(TimeManager::scale(), 1) << "opens 0.1 s later";
        // One step more than the opening delay of 0.1 s, so the dialog is surely open.
        Seconds(0.1 + kStep);
        ASSERT_TRUE(d->isOpen());
        EXPECT_EQ(TimeManager::scale(), 0);
        EXPECT_EQ(d->ok->activeSelf(), c.tip);
        EXPECT_EQ(d->yes->activeSelf(), !c.tip);
        EXPECT_EQ(d->havead->activeSelf(), true);
        (d->*c.press)();
        (d->*c.press)();  // forgotten after the first
        // Compares the counters after two presses: the expected one must be 1, not 2, and the
        // others 0.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[i], i == c.expectedCall ? 1 : 0) << i;
        EXPECT_EQ(TimeManager::scale(), 1);
        EXPECT_FALSE(d->gameObject()->activeSelf());
        DestroyImmediate(d->gameObject());
    }
}

TEST_F(FlyGiftTest, ClosingTheDialogKeepsAnotherOwnersFreeze) {
    DialogPanel_FlyReward* d = MakeDialog();
    GameObject* tip = GameObject::Create("Tip");
    // The callback is empty here, so OnOK must also close a dialog that has nothing to run.
    d->ShowInfo("No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.", {}, true);
    Seconds(0.2);
    EXPECT_TRUE(d->noad->activeSelf());
    EXPECT_FALSE(d->havead->activeSelf());
    // The tip takes a second lock while the dialog holds its own. Time may run again only when
    // both owners have let go, so closing the dialog leaves the scale at 0.
    TimeManager::FreezeTime(tip);
    d->OnOK();
    EXPECT_EQ(TimeManager::scale(), 0) << "the tip still holds time";
    TimeManager::UnFreezeTime(tip);
    EXPECT_EQ(TimeManager::scale(), 1);
}

TEST_F(FlyGiftTest, GasRewardsAnnounceThenFillTheTankByTheirPercentCapped) {
    struct Case {
        float percent;
        const char* text;
        float before, after;
    };
    // The percent is added to what is in the tank and the sum is held at 100: 30 + 50 gives 80,
    // while 70 + 50 would be 120 and ends at 100.
    const Case cases[] = {
        {100, "You got full Gas.", 30, 100},
        {50, "You got <color=green>50%</color> Gas.", 30, 80},
        {50, "You got <color=green>50%</color> Gas.", 70, 100},
    };
    UseMode(ModeTypes::FreeMode1);
    LoadScene("ingame");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " from " << c.before);
        // Set for each case, because the case before has left the tank fuller.
        Tank().nowOil = c.before;
        GameObject* go = GameObject::Create("FlyReward");
        // Inactive until the dialog is assigned, so the control and the demo wake up with it in
        // place.
        go->SetActive(false);
        auto* control = go->AddComponent<FlyRewardControl>();
        control->dialogPanel_FlyReward = MakeDialog();
        auto* demo = go->AddComponent<FlyRewardsDemo>();
        go->SetActive(true);
        Frames(1);
        demo->GasReward(c.percent);
        // Covers the dialog's opening delay of 0.1 s.
        Seconds(0.2);
        DialogPanel_FlyReward* d = control->dialogPanel_FlyReward.get();
        ASSERT_TRUE(d->isOpen());
        EXPECT_EQ(d->info->text(), c.text);
        EXPECT_FLOAT_EQ(Tank().nowOil, c.before) << "nothing before OK";
        d->OnOK();
        Frames(1);
        EXPECT_FLOAT_EQ(Tank().nowOil, c.after) << "no pop configured: at once";
        // The dialog was created outside this object, so it has to be destroyed separately.
        DestroyImmediate(d->gameObject());
        DestroyImmediate(go);
    }
}

// Times the wait with a freeze in its middle, then lets the show start with no flight path set.
// The missing path is logged, yet the gift still appears and the music changes.
TEST_F(FlyGiftTest, TheGiftComesAfterTheIntervalOfGameTimeAndAShowWithoutPathsSaysSo) {
    GameObject* music = GameObject::Create("PlaylistController");
    auto* playlists = music->AddComponent<PlaylistController>();
    for (const char* name : {"InGame", "GIFT"}) {
        Playlist list;
        list.name = name;
        list.songs.push_back({AudioClip::Create(name, 1000, 1, 1000)});
        playlists->playlists.push_back(list);
    }
    playlists->startPlaylistName = "InGame";
    GameObject* go = GameObject::Create("FlyReward");
    auto* control = go->AddComponent<FlyRewardControl>();
    control->intervalTime = 10;
    GameObject* gift = GameObject::Create("Gift");
    control->flyingGift = gift;
    Frames(2);
    EXPECT_FALSE(gift->activeSelf());
    Seconds(5);
    // 5 of the 10 s have passed. The 20 s that follow would be more than enough if the wait ran on
    // real time.
    TimeManager::set_scale(0);
    Seconds(20);
    EXPECT_FALSE(control->isShowing) << "a freeze stops the wait";
    TimeManager::set_scale(1);
    // 5 s before the freeze and 5.2 s after it make 10.2 s of game time, just over the interval.
    Seconds(5.2);
    EXPECT_TRUE(control->isShowing);
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_TRUE(log.Has("Fly Git StartShow"));
    EXPECT_TRUE(log.Has("Empty Gift path"));
    EXPECT_EQ(playlists->playlistName(), "GIFT");
    control->Close();
    EXPECT_FALSE(gift->activeSelf());
    EXPECT_EQ(playlists->playlistName(), "InGame") << "the music goes back";
    // Close puts the full interval back, so the next gift waits the whole 10 s again.
    EXPECT_FLOAT_EQ(control->nowTime, 10);
}
