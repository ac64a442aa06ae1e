// The ad wrapper against the scripted network: the doubling retry on game time, the rewarded
// kinds and their one reward, the banner with its options and locks, and bad events and formats.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/services/hub/HubFixture.h"

using namespace engine;
using hub_test::HubTest;
using LoadOutcome = SimulatedAdNetwork::LoadOutcome;
using ShowOutcome = SimulatedAdNetwork::ShowOutcome;
using PromotSystem::PromotBannerType;

namespace {
// A failed load with no delay: its event comes a frame after the load instead of after the
// network's usual second.
LoadOutcome Fail(int code = 204) { return {false, code, 0.0f}; }
}  // namespace

class AdManagerTest : public HubTest {
protected:
    int Loads(AdFormat f) { return Network().loadCount(f); }
    // Runs frames until the kind's next load; the real time then (or after `limit` seconds).
    double NextLoadTime(AdFormat f, double limit) {
        // The counts only grow, so a load shows as a change from this starting value.
        int count = Loads(f);
        // The limit keeps a missing retry from looping for ever; the caller then sees a time that
        // is too late.
        double end = Time::realtimeSinceStartupAsDouble() + limit;
        while (Loads(f) == count && Time::realtimeSinceStartupAsDouble() < end) Frames(1);
        return Time::realtimeSinceStartupAsDouble();
    }
};

TEST_F(AdManagerTest, FailedInterstitialLoadsWaitDoublingGameTimeUpTo64Seconds) {
    // The queue is used up one entry per load. The first load and six retries fail, and the
    // seventh retry finds it empty and succeeds.
    for (int i = 0; i < 7; ++i) Net().loads[AdFormat::Interstitial].push_back(Fail());
    AdManager* ads = StartAds();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
    // The wait is two to the power of the attempt number, held at 64: the sixth attempt reaches
    // the cap and the seventh stays there.
    const float waits[] = {2, 4, 8, 16, 32, 64, 64};
    // Taken right after the first load, so the first gap is measured from that load.
    double previous = Time::realtimeSinceStartupAsDouble();
    for (int i = 0; i < 7; ++i) {
        double next = NextLoadTime(AdFormat::Interstitial, 100);
        // The attempt is counted when the failure arrives, so by the time the first retry loads
        // the counter already reads 1.
        EXPECT_EQ(ads->interstitialRetryAttempt, i + 1);
        // The failure comes one frame after its load; the retry its wait later.
        EXPECT_NEAR(next - previous, waits[i] + 1.0 / 60, 0.02) << "retry " << i + 1;
        previous = next;
    }
    // The eighth load succeeds (after the network's 1 s) and resets the series.
    RunFor(1.1);
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_TRUE(AdManager::IsInterstitialAdReady());
    Net().loads[AdFormat::Interstitial].push_back(Fail());
    ads->FetchIntrstitialAd();  // the network accepts a load of a ready advert
    RunFor(0.05);
    EXPECT_EQ(ads->interstitialRetryAttempt, 1);
    double failedAt = Time::realtimeSinceStartupAsDouble();
    // The failure came a frame after the load, about 0.02 s, and 0.05 s have passed since that
    // load. Of the 2 s wait about 1.97 s are left, which is within the tolerance.
    EXPECT_NEAR(NextLoadTime(AdFormat::Interstitial, 10) - failedAt, 1.95, 0.05);
    EXPECT_TRUE(log.HasContaining("failed to load. retryAttempt:(1), retry in 2 s"));
}

TEST_F(AdManagerTest, APendingRetryWaitsWhileTheTimeScaleIsZero) {
    Net().loads[AdFormat::Rewarded].push_back(Fail());
    AdManager* ads = StartAds();
    RunFor(0.05);
    EXPECT_TRUE(log.HasContaining("Rewarded ad:(rewarded unit) failed to load with error : \n([ErrorInfo code: 204"));
    EXPECT_EQ(ads->rewardedRetryAttempt, 1);
    TimeManager::set_scale(0);
    // Ten real seconds are far more than the 2 s wait, but game time stands still, so the count
    // stays at 1.
    RunFor(10);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
    TimeManager::set_scale(1);
    // Hardly any of the wait had passed before the stop, so nearly the full 2 s must still run
    // once time moves again.
    RunFor(2.1);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2);
}

TEST_F(AdManagerTest, RewardReadinessByKind) {
    // Before the start every kind is false.
    for (int kind : {0, 1, 2, 7}) EXPECT_FALSE(AdManager::IsRewardAdReady(kind)) << kind;
    AdManager* ads = StartAds();
    for (int kind : {0, 1, 2, 7}) EXPECT_FALSE(AdManager::IsRewardAdReady(kind)) << "nothing loaded yet, kind " << kind;
    // Just over the second a successful load takes. The same figure is used below wherever an
    // advert has to become ready.
    RunFor(1.1);
    struct Case {
        int kind;
        bool ready;
    };
    // Kind 7 is not a known kind and stays false even with both rewarded formats loaded.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{7, false}})
        EXPECT_EQ(AdManager::IsRewardAdReady(c.kind), c.ready) << c.kind;
    EXPECT_TRUE(ads->allowRewardInterstitialAd());
}

TEST_F(AdManagerTest, AnEmptyRewardedInterstitialUnitIsNeverLoaded) {
    Net().initMode = SimulatedAdNetwork::InitMode::InsideCall;
    Net().loads[AdFormat::Rewarded].push_back({false, 204, 30.0f});  // rewarded stays unready
    // Taken directly instead of through StartAds, because the configuration has to be changed
    // before InitAdSDK reads it.
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads->adConfig.get(), nullptr);
    ads->adConfig->android_RewardedInterstitialAdUnitId.clear();
    ads->InitAdSDK({});
    // Twice the usual load time, so a count of 0 means that no load was made, not that one is
    // still on its way.
    RunFor(2);
    EXPECT_EQ(Loads(AdFormat::RewardedInterstitial), 0);
    EXPECT_FALSE(ads->allowRewardInterstitialAd());
    // The rewarded advert must stay unready for this check; once loaded it would make a kind true
    // in spite of the empty unit.
    for (int kind : {0, 1, 2}) EXPECT_FALSE(AdManager::IsRewardAdReady(kind)) << kind;
    EXPECT_TRUE(log.HasContaining("LoadRewardedInterstitialAd  allowRewardInterstitialAd:(False). adUnitId:()"));
}

TEST_F(AdManagerTest, ShowRewardAdPrefersTheRewardedKindAndPaysOncePerShow) {
    struct Case {
        ShowOutcome outcome;
        int paid;
    };
    // One wrapper serves all four turns, so a callback or a flag left over from one show would
    // spoil the next.
    AdManager* ads = StartAds();
    for (Case c : {Case{ShowOutcome::RewardThenClose, 1}, Case{ShowOutcome::TwoRewards, 1}, Case{ShowOutcome::CloseOnly, 0},
                   Case{ShowOutcome::DisplayFailure, 0}}) {
        // A show uses up its advert, and the reload needs its second before the next turn.
        RunFor(1.1);  // both kinds ready
        ASSERT_TRUE(AdManager::IsRewardAdReady(1));
        ASSERT_TRUE(AdManager::IsRewardAdReady(2));
        Net().shows[AdFormat::Rewarded].push_back(c.outcome);
        // Both formats are ready, so this count staying the same is what shows that the rewarded
        // one was preferred.
        int shownRi = Network().showCount(AdFormat::RewardedInterstitial);
        int paid = 0;
        // The callback refers to a variable that lives for one turn, so the show's events have to
        // arrive within the three frames that follow.
        ads->ShowRewardAd([&] { ++paid; });
        Frames(3);
        // Two reward events in one show still pay once. A close without a reward and a failed
        // display pay nothing.
        EXPECT_EQ(paid, c.paid) << static_cast<int>(c.outcome);
        EXPECT_EQ(Network().showCount(AdFormat::RewardedInterstitial), shownRi);
    }
    // The display failure counts as a show as well, hence four for four turns.
    EXPECT_EQ(Network().showCount(AdFormat::Rewarded), 4);
    EXPECT_TRUE(log.HasContaining("ShowRewardVideo. rewardAd:(True), readyFlag_rewardInterstitialAd:(True)"));
}

TEST_F(AdManagerTest, WithOnlyTheRewardedInterstitialReadyThatOneShows) {
    // The rewarded load is still under way at 1.1 s and fails only after 30 s, which leaves the
    // rewarded interstitial as the one ready format.
    Net().loads[AdFormat::Rewarded].push_back({false, 204, 30.0f});
    AdManager* ads = StartAds();
    RunFor(1.1);
    int paid = 0;
    // The same call as for a rewarded advert: the choice of format is made inside, and the reward
    // reaches the same callback.
    ads->ShowRewardAd([&] { ++paid; });
    Frames(3);
    EXPECT_EQ(Network().showCount(AdFormat::RewardedInterstitial), 1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.HasContaining("Rewarded interstitial ad:(rewarded interstitial unit) received reward."));
}

TEST_F(AdManagerTest, AnInterstitialIsShownAndTheNextLoadedAfterItsClose) {
    AdManager* ads = StartAds();
    RunFor(1.1);
    // Taken once the first load is done, so the one further load is the one made after the close.
    int loads = Loads(AdFormat::Interstitial);
    ads->ShowInterstitialAds();
    Frames(2);
    EXPECT_EQ(Network().showCount(AdFormat::Interstitial), 1);
    EXPECT_TRUE(log.HasContaining("ShowInterstitialAds, readyFlag:(True)"));
    EXPECT_TRUE(log.HasContaining("Interstitial adUnitId:(interstitial unit) dismissed."));
    EXPECT_EQ(Loads(AdFormat::Interstitial), loads + 1);
    // The reload has only just begun and needs about a second, so this second show comes too
    // early.
    ads->ShowInterstitialAds();  // nothing ready: logged, nothing shown
    EXPECT_TRUE(log.HasContaining("ShowInterstitialAds, readyFlag:(False)"));
    EXPECT_EQ(Network().showCount(AdFormat::Interstitial), 1);
}

TEST_F(AdManagerTest, OtherBannerOptionsRecreateTheBannerAndTheSameOnlyShowIt) {
    AdManager* ads = StartAds();
    ads->ShowBannerAd();
    // The options before and after are equal here. The banner is made anew because none is loaded
    // yet, which is the other reason for this path.
    EXPECT_TRUE(log.HasContaining(
        "DestroyBannerAd To Reload:Banner Loaded False --> PreOption :TopCenter,SmartBanner --> now Option TopCenter,SmartBanner"));
    RunFor(1.1);
    ASSERT_TRUE(AdManager::bannerLoaded);
    EXPECT_TRUE(AdManager::IsInShowingBanner());
    EXPECT_EQ(Network().banner().createCount, 1);
    // Cleared so that the line searched for next can only come from the second call.
    log.Clear();
    ads->ShowBannerAd(BannerShowOptions(AdViewPosition::BottomCenter, PromotBannerType::SmartBanner));
    EXPECT_TRUE(log.HasContaining(
        "DestroyBannerAd To Reload:Banner Loaded True --> PreOption :TopCenter,SmartBanner --> now Option BottomCenter,SmartBanner"));
    EXPECT_EQ(Network().banner().createCount, 2);
    EXPECT_EQ(Network().banner().position, AdViewPosition::BottomCenter);
    // Making the banner anew also drops its loaded state, so it is not ready until the new one has
    // loaded.
    EXPECT_FALSE(AdManager::IsBannerAdReady());
    RunFor(1.1);
    log.Clear();
    ads->ShowBannerAd(BannerShowOptions(AdViewPosition::BottomCenter, PromotBannerType::SmartBanner));
    // The banner is loaded and the options match, so neither reason to recreate it holds; the call
    // only makes it visible.
    EXPECT_FALSE(log.HasContaining("DestroyBannerAd To Reload"));
    EXPECT_EQ(Network().banner().createCount, 2);
    EXPECT_TRUE(Network().banner().visible);
    // A size change alone is another option too.
    ads->ShowBannerAd(BannerShowOptions(AdViewPosition::BottomCenter, PromotBannerType::Banner));
    EXPECT_EQ(Network().banner().createCount, 3);
}

TEST_F(AdManagerTest, TheBannerGoesToEachOfTheNinePositions) {
    const std::pair<AdViewPosition, const char*> cases[] = {
        {AdViewPosition::TopLeft, "TopLeft"},         {AdViewPosition::TopCenter, "TopCenter"},
        {AdViewPosition::TopRight, "TopRight"},       {AdViewPosition::Centered, "Centered"},
        {AdViewPosition::CenterLeft, "CenterLeft"},   {AdViewPosition::CenterRight, "CenterRight"},
        {AdViewPosition::BottomLeft, "BottomLeft"},   {AdViewPosition::BottomCenter, "BottomCenter"},
        {AdViewPosition::BottomRight, "BottomRight"},
    };
    AdManager* ads = StartAds();
    // Neighbouring entries differ, so the banner is recreated on each turn and the position is the
    // one just asked for.
    for (auto [position, name] : cases) {
        ads->ShowBannerAd(BannerShowOptions(position, PromotBannerType::Banner));
        EXPECT_EQ(Network().banner().position, position) << name;
        // The options are kept as text, position then size, as in TopLeft,Banner.
        EXPECT_EQ(ads->preBannerShowOptionsInfos, std::string(name) + ",Banner");
        RunFor(1.1);
        EXPECT_TRUE(AdManager::IsInShowingBanner()) << name;
        EXPECT_TRUE(log.HasContaining(std::string("Banner ad:(banner unit) loaded. option:(") + name + ",Banner)"));
    }
}

TEST_F(AdManagerTest, ShowingBeforeTheBannerLoadedRecreatesIt) {
    AdManager* ads = StartAds();
    ads->ShowBannerAd();
    // No frame has run since the first call, so the banner is still loading. Equal options do not
    // help: it is destroyed and made a second time.
    ads->ShowBannerAd();
    EXPECT_EQ(Network().banner().createCount, 2);
}

TEST_F(AdManagerTest, ALockTakenWhileLoadingHidesTheBannerOnLoad) {
    AdManager* ads = StartAds();
    GameObject* holder = GameObject::Create("Panel");
    ads->ShowBannerAd();
    // The load is in flight here. The lock hides the banner at once, and the load that finishes
    // later must not show it again.
    AdManager::LockBanner(holder);
    EXPECT_FALSE(Network().banner().visible);
    RunFor(1.1);
    // Loaded and shown are separate states: the banner is ready behind the lock, but
    // IsInShowingBanner stays false.
    EXPECT_TRUE(AdManager::bannerLoaded);
    EXPECT_FALSE(Network().banner().visible);
    EXPECT_FALSE(AdManager::IsInShowingBanner());
    EXPECT_TRUE(AdManager::IsWaitingBySpecialItem(holder));
}

TEST_F(AdManagerTest, OneHolderLocksOnceAndTheLastUnlockShowsOnlyAWantedBanner) {
    AdManager* ads = StartAds();
    GameObject* holder = GameObject::Create("Panel");
    ads->ShowBannerAd();
    RunFor(1.1);
    AdManager::LockBanner(holder);
    // A holder that is already listed is not added again, so one unlock is enough afterwards,
    // however often it locked.
    AdManager::LockBanner(holder);
    EXPECT_EQ(ads->lockBannerItems.size(), 1u);
    EXPECT_FALSE(Network().banner().visible);
    AdManager::UnLockBanner(holder);
    EXPECT_FALSE(AdManager::HasLockByItems());
    EXPECT_TRUE(Network().banner().visible);

    // Takes back the wish for a banner. The unlock below then frees the last lock but has nothing
    // to show.
    ads->HideBannerAd();
    AdManager::LockBanner(holder);
    AdManager::UnLockBanner(holder);
    EXPECT_FALSE(Network().banner().visible);  // not wanted: stays hidden
}

TEST_F(AdManagerTest, ADestroyedHolderIsDroppedWithoutBringingTheBannerBack) {
    AdManager* ads = StartAds();
    GameObject* holder = GameObject::Create("Panel");
    ads->ShowBannerAd();
    RunFor(1.1);
    AdManager::LockBanner(holder);
    // The holder goes without unlocking. Its entry must not outlive it, or the banner would be
    // locked for good.
    Destroy(holder);
    Frames(1);
    EXPECT_FALSE(AdManager::HasLockByItems());
    EXPECT_TRUE(ads->lockBannerItems.empty());
    // Only an unlock call brings a banner back. Losing the holder just clears the way for the next
    // ShowBannerAd, which the last lines check.
    EXPECT_FALSE(Network().banner().visible);
    ads->ShowBannerAd();
    EXPECT_TRUE(Network().banner().visible);
}

TEST_F(AdManagerTest, AFailedBannerLoadIsLeftToTheAutomaticRefresh) {
    Net().loads[AdFormat::Banner].push_back(Fail(-1009));
    AdManager* ads = StartAds();
    ads->ShowBannerAd();
    RunFor(0.1);
    EXPECT_FALSE(AdManager::bannerLoaded);
    EXPECT_TRUE(log.HasContaining("Banner ad:(banner unit) failed to load with error :\n[ErrorInfo code: -1009"));
    // The wrapper starts no retry of its own for a banner and does not recreate it.
    EXPECT_EQ(Network().banner().createCount, 1);
    // The same banner, still the first one created, loads on its refresh about ten seconds later
    // and shows, since it is still wanted.
    RunFor(10.1);
    EXPECT_TRUE(AdManager::bannerLoaded);
    EXPECT_EQ(Network().banner().createCount, 1);
    EXPECT_TRUE(AdManager::IsInShowingBanner());
}

TEST_F(AdManagerTest, BannerCallsBeforeTheStartDoNothing) {
    // Initialisation never completes, so the calls below reach a wrapper that has not started.
    Net().initMode = SimulatedAdNetwork::InitMode::Never;
    AdManager* ads = AdManager::Instance();
    ads->ShowBannerAd();
    ads->HideBannerAd();
    ads->DestroyBannerAd();
    ads->ShowRewardAd([] {});
    EXPECT_EQ(Network().banner().createCount, 0);
    // The callback is not kept from a show that could not happen; otherwise a later advert's
    // reward would pay it.
    EXPECT_FALSE(static_cast<bool>(ads->rewardVideoCompleteCallBack));
    // The request is dropped, not stored, so a later start does not bring up a banner by itself.
    EXPECT_FALSE(AdManager::IsWantShowShowBanner());
}

TEST_F(AdManagerTest, EventsForUnknownUnitsAndRewardsOfUnshownAdvertsAreIgnored) {
    AdManager* ads = StartAds();
    RunFor(1.1);
    AdEvent stray;
    // The format is one the wrapper handles and only the unit differs, so the unit check alone has
    // to stop it. If it passed, the retry counter would become 1.
    stray.format = AdFormat::Interstitial;
    stray.type = AdEventType::LoadFailed;
    stray.adUnitId = "someone-elses-unit";
    Network().Emit(stray);
    AdEvent reward;
    reward.format = AdFormat::Rewarded;
    reward.type = AdEventType::RewardReceived;
    // The unit is the right one this time; the reward is refused because no rewarded advert is
    // being shown.
    reward.adUnitId = ads->adConfig->RewardedAdUnitId();
    Network().Emit(reward);
    int paid = 0;
    // Set by hand with no show behind it, so a reward that slipped through would raise paid.
    ads->rewardVideoCompleteCallBack = [&] { ++paid; };
    Frames(2);
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.HasContaining("Interstitial LoadFailed event for an unknown unit ignored"));
    EXPECT_TRUE(log.HasContaining("a reward for a Rewarded advert that is not on screen ignored"));
    // The log reports the event by format and type and leaves out the unit it carried.
    EXPECT_FALSE(log.HasContaining("someone-elses-unit"));
}

TEST_F(AdManagerTest, UnitIdsAndTheKeyNeverReachTheLog) {
    AdManager* ads = StartAds();
    ads->ShowBannerAd();
    RunFor(1.5);
    // Both show paths run as well, so that the lines they log are searched along with those of the
    // start, the loads and the banner.
    ads->ShowInterstitialAds();
    ads->ShowRewardAd([] {});
    Frames(3);
    const AdManagerAdConfigs& c = *ads->adConfig;
    for (const std::string& secret : {c.SDKKey(), c.InterstitialAdUnitId(), c.RewardedAdUnitId(),
                                      c.RewardedInterstitialAdUnitId(), c.BannerAdUnitId()}) {
        // An empty setting would make the search below meaningless, so it ends the test first.
        ASSERT_FALSE(secret.empty());
        EXPECT_FALSE(log.HasContaining(secret)) << "a setting reached the log";
    }
    // The network did receive the key, so its absence from the log does not come from its never
    // being used.
    EXPECT_TRUE(Network().hasSdkKey());
}

TEST_F(AdManagerTest, AFailingFormatIsReportedAndTheRawFormatLogged) {
    AdManager* ads = StartAds();
    std::vector<std::string> seen;
    ads->additionLogInfo = [&](const std::string& line) { seen.push_back(line); };
    // Two places and one argument make the formatting fail. The failure is logged and the raw text
    // stands in for the message, so the line is not lost and no exception reaches the caller.
    ads->AppendLog("{0} and {1}", std::string("one"));
    EXPECT_TRUE(log.HasContaining("AdManager.AppendLog: format ({0} and {1}) with 1 arguments failed: "));
    EXPECT_TRUE(log.HasContaining("AdManager.{0} and {1} --> Time:"));
    ads->AppendLog("{0} and {1}", std::string("one"), 2);
    EXPECT_TRUE(log.HasContaining("AdManager.one and 2 --> Time:"));
    // One line per call: the hook gets the raw line of the failed call and the formatted one, but
    // not the failure report.
    EXPECT_EQ(seen.size(), 2u);
    // Turns the wrapper's ordinary log lines off.
    ads->showDebugLog = false;
    ads->AppendLog("quiet");
    EXPECT_FALSE(log.HasContaining("quiet"));
}

TEST_F(AdManagerTest, TheMediationDebuggerIsADebugPanelOnceInitialised) {
    Net().initMode = SimulatedAdNetwork::InitMode::Never;
    AdManager* ads = AdManager::Instance();
    ads->InitAdSDK({});
    // The call is logged either way, but the panel opens only after initialisation has completed.
    ads->validateIntegration();
    EXPECT_TRUE(log.HasContaining("Show Mediation Debugger. isInitialized:(False)"));
    EXPECT_FALSE(Network().mediationDebuggerOpen());
    SimulatedAdNetwork::Reset();
    AdManager::ResetStatics();
    // The old wrapper has to be gone at once, not at the end of the frame, so that StartAds gets a
    // new one. The pointer is invalid from here until the next line sets it.
    DestroyImmediate(ads->gameObject());
    ads = StartAds();
    ads->validateIntegration();
    EXPECT_TRUE(log.HasContaining("Show Mediation Debugger. isInitialized:(True)"));
    EXPECT_TRUE(Network().mediationDebuggerOpen());
}

TEST_F(AdManagerTest, RetryDelays) {
    // The delay doubles from 1 s at attempt 0 and stops at 64: attempt 5 gives 32, 6 gives 64, and
    // 7 would give 128 but is held. Attempt 100 checks that a very large power does not break the
    // cap.
    const std::pair<int, float> cases[] = {{0, 1}, {1, 2}, {2, 4}, {5, 32}, {6, 64}, {7, 64}, {100, 64}};
    for (auto [attempt, delay] : cases) EXPECT_EQ(AdManager::GetRetryDelay(attempt), delay) << attempt;
}

TEST_F(AdManagerTest, ALaterWrapperDestroysItselfAndTheFirstStays) {
    AdManager* ads = StartAds();
    // A handle rather than a raw pointer, so that a first wrapper destroyed by mistake would not
    // be compared through a dangling pointer.
    Handle<AdManager> first(ads);
    GameObject* scene = GameObject::Create("SceneAdManager");
    scene->AddComponent<AdManager>();
    // The second wrapper finds the first in place and removes its whole object within this frame.
    Frames(1);
    EXPECT_EQ(GameObject::Find("SceneAdManager"), nullptr);
    EXPECT_EQ(AdManager::Instance(), first.get());
    EXPECT_EQ(FindObjectsOfType<AdManager>().size(), 1u);
    ads->InitAdSDK({[] {}, "Again"});  // a second start request does nothing
    EXPECT_TRUE(log.HasContaining("InitAdSDK. finishCallback:(Again)"));
    // The second request logs its arrival, but the line of the start itself stays at one.
    EXPECT_EQ(log.CountContaining("AdManager InitAdSDK"), 1);
}

TEST_F(AdManagerTest, ALaterSuccessDoesNotCancelAPendingReload) {
    Net().loads[AdFormat::Interstitial].push_back(Fail());
    AdManager* ads = StartAds();
    RunFor(0.05);  // failed: a reload waits 2 s
    // A second load about 0.05 s in, while the reload is due at about 2.02 s. It succeeds at about
    // 1.05 s and resets the counter, but leaves the waiting reload alone.
    ads->FetchIntrstitialAd();
    RunFor(1.1);  // that load succeeded
    EXPECT_TRUE(AdManager::IsInterstitialAdReady());
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2);
    // Takes the clock to about 2.15 s, past the time the reload was due.
    RunFor(1.0);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 3);  // the pending reload still ran
    EXPECT_TRUE(AdManager::IsInterstitialAdReady());
}

TEST_F(AdManagerTest, ADisplayFailureReloadsAtOnceWithoutCountingARetry) {
    AdManager* ads = StartAds();
    RunFor(1.1);
    // This outcome applies to the next interstitial show only.
    Net().shows[AdFormat::Interstitial].push_back(SimulatedAdNetwork::ShowOutcome::DisplayFailure);
    int loads = Loads(AdFormat::Interstitial);
    ads->ShowInterstitialAds();
    Frames(2);
    EXPECT_TRUE(log.HasContaining("Interstitial adUnitId:(interstitial unit), failed to display with error: \n-5601"));
    // Two frames are far less than the shortest retry wait of 2 s, so the new load did not go
    // through the retry timer, and the counter stays at 0.
    EXPECT_EQ(Loads(AdFormat::Interstitial), loads + 1);
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
}
