// The service hub's start-up chain against the scripted ad network, the ads-on switches, the
// version actions, the hub made again and without its templates, and the time helpers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/PromotSystemManagers.h"
#include "framework/ports/SDKComponent.h"
#include "services/device/PermissionManager.h"
#include "tests/services/hub/HubFixture.h"

using namespace engine;
using hub_test::HubTest;
using InitMode = SimulatedAdNetwork::InitMode;

namespace {
// Outlives the fixture, which does not reset it, so a test that reads it must set it to zero
// first.
int gRefreshes = 0;
class RefreshCounter : public SDKComponent {
    PR_TYPE(RefreshCounter, SDKComponent)
public:
    void FreashData() override { ++gRefreshes; }
};

// The zone is empty because the desktop branch returns none. The language is taken from the
// running machine, so the expected line holds under any locale. Tests that set an Android zone
// build their own line instead.
std::string InitLine() {
    return std::string("PromotSystemManagers.Init. zone:(), language:(") + SystemLanguageName(CurrentSystemLanguage()) + ")";
}
}  // namespace

PR_REGISTER(RefreshCounter) {}

class ServiceHubTest : public HubTest {
protected:
    // The first call makes the hub and with it starts the whole chain, so network script,
    // platform, stored preferences and version list must be set before it. The cast gives null if
    // the live manager is not a ServiceHub.
    ServiceHub* Hub() { return dynamic_cast<ServiceHub*>(SDKManager::Instance()); }
    // The permission component on the hub is the visible sign that the part of the chain after the
    // network's answer has run. A null hub counts as no flow.
    bool HasPermissionFlow(ServiceHub* hub) { return hub && hub->GetComponent<PermissionManager>() != nullptr; }
};

TEST_F(ServiceHubTest, TheChainRunsInItsOrderOnTheDeveloperNetwork) {
    ServiceHub* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(log.Has("SDKManager.Instance: service hub created (ServiceHub)"));
    int check = log.IndexOfContaining("SDKManager.CheckInitAdSDK, time:(");
    int init = log.IndexOfContaining("AdManager.InitAdSDK. finishCallback:(InitAdFinish) --> Time:");
    int start = log.IndexOfContaining("AdManager.AdManager InitAdSDK --> Time:");
    // A line that was never logged has a negative index, which would make the next comparison pass
    // by itself. The later indexes need no such check, since each must exceed the one before it.
    ASSERT_GE(check, 0);
    EXPECT_LT(check, init);
    EXPECT_LT(init, start);
    // Made in the chain, before the network answers.
    EXPECT_NE(PromotSystem::PromotSystemManagers::UnSafeInstance(), nullptr);
    EXPECT_NE(GameObject::Find("AppVersionAction"), nullptr);
    // No frame has run since the hub was made, so the network has not answered and the steps that
    // wait for it must not have happened.
    EXPECT_EQ(FirebaseSington::Current(), nullptr);
    EXPECT_FALSE(HasPermissionFlow(hub));

    RunFor(0.6);  // the developer network initialises after 0.5 s
    int load = log.IndexOfContaining("AdManager.LoadInterstitial. adUnitId:(interstitial unit)");
    int finish = log.IndexOfContaining("SDKManager.InitAdFinish, time:(");
    EXPECT_LT(start, load);
    EXPECT_LT(load, finish);
    EXPECT_NE(FirebaseSington::Current(), nullptr);
    EXPECT_TRUE(HasPermissionFlow(hub));
    // Promotion is initialised after InitAdFinish and not in the same step, so a little more time
    // is run before its line is looked for.
    RunFor(0.2);
    EXPECT_TRUE(log.Has("GetCountryZone. UnSupport platform:(desktop), return empty"));
    EXPECT_EQ(log.Count(InitLine()), 1);
    EXPECT_LT(finish, log.IndexOf(InitLine()));
}

TEST_F(ServiceHubTest, TheNetworkInitialisedAfterSomeFramesRunsTheRestThen) {
    PlatformIdentity::Set(PlatformKind::Android);
    AndroidServices::SetLocationZoneName("Europe/Paris");
    Net().initMode = InitMode::AfterFrames;
    // Ten frames lie between the two checks below: after 8 nothing may have run, and after 8 + 4 =
    // 12 the rest of the chain must have.
    Net().initFrames = 10;
    ServiceHub* hub = Hub();
    Frames(8);
    EXPECT_EQ(FirebaseSington::Current(), nullptr);
    // Permissions are asked only after the network's answer, so the player sees no request before
    // it.
    EXPECT_TRUE(AndroidServices::Requests().empty());
    EXPECT_FALSE(log.HasContaining("SDKManager.InitAdFinish"));
    Frames(4);
    EXPECT_TRUE(log.HasContaining("SDKManager.InitAdFinish"));
    EXPECT_NE(FirebaseSington::Current(), nullptr);
    EXPECT_TRUE(HasPermissionFlow(hub));
    Frames(5);
    // Android asks for write storage alone (internet is granted, read storage is not asked at 34).
    EXPECT_EQ(AndroidServices::Requests(), std::vector<std::vector<std::string>>{{"android.permission.WRITE_EXTERNAL_STORAGE"}});
    EXPECT_EQ(log.Count(std::string("PromotSystemManagers.Init. zone:(Europe/Paris), language:(") +
                        SystemLanguageName(CurrentSystemLanguage()) + ")"),
              1);
}

TEST_F(ServiceHubTest, ANetworkInitialisedInsideTheCallStillInitsPromotionNextFrameAtTheEarliest) {
    // The network now answers during Hub() itself, the earliest moment possible, so everything up
    // to InitAdFinish is done before Hub() returns.
    Net().initMode = InitMode::InsideCall;
    ServiceHub* hub = Hub();
    // The holder and the permission flow came inside the start call, before the switches and
    // the promotion client.
    EXPECT_NE(FirebaseSington::Current(), nullptr);
    EXPECT_TRUE(HasPermissionFlow(hub));
    int finish = log.IndexOfContaining("SDKManager.InitAdFinish, time:(");
    EXPECT_GE(finish, 0);
    // The creation line is written once start-up returns, so an answer inside the call is logged
    // ahead of it.
    EXPECT_LT(finish, log.IndexOfContaining("SDKManager.Instance: service hub created"));
    // Even with an immediate answer the promotion client is left to a later frame, so its line is
    // not there yet.
    EXPECT_FALSE(log.Has(InitLine()));
    Frames(1);
    Frames(3);
    // Four frames have run by now. The exact count also shows that the early answer did not
    // initialise the client twice.
    EXPECT_EQ(log.Count(InitLine()), 1);
}

TEST_F(ServiceHubTest, ANetworkThatNeverInitialisesLeavesTheRestUnrun) {
    PlatformIdentity::Set(PlatformKind::Android);  // where permissions are really asked
    Net().initMode = InitMode::Never;
    ServiceHub* hub = Hub();
    // Five seconds is ten times the developer network's 0.5 s, so a step that went ahead on a
    // timer of that order would show up here.
    RunFor(5);
    EXPECT_EQ(FirebaseSington::Current(), nullptr);
    EXPECT_FALSE(HasPermissionFlow(hub));
    EXPECT_TRUE(AndroidServices::Requests().empty());
    EXPECT_FALSE(log.HasContaining("PromotSystemManagers.Init"));
    // The hub and the wrapper stay.
    EXPECT_EQ(SDKManager::UnSafeInstance(), hub);
    EXPECT_NE(AdManager::UnSafeInstance(), nullptr);
}

TEST_F(ServiceHubTest, AHubMadeAgainRunsNoSecondChain) {
    // A Handle reads as null once its object is gone, which a raw pointer could not show.
    Handle<ServiceHub> first(Hub());
    Destroy(first->gameObject());
    // Destroy takes effect with the frame, so one is run before the handle is checked. A single
    // frame is also far less than the network's 0.5 s, so the first chain is still waiting when
    // the second hub is made.
    Frames(1);
    EXPECT_EQ(first.get(), nullptr);
    ServiceHub* second = Hub();
    ASSERT_NE(second, nullptr);
    RunFor(1);
    // Two hubs were made but only one start is logged, so the record that the chain has run is
    // kept outside the hub object. The fixture clears it with ResetChainForTests, without which
    // later tests would get no chain.
    EXPECT_EQ(log.CountContaining("InitAdSDK. finishCallback:("), 1);
    EXPECT_EQ(log.CountContaining("SDKManager.CheckInitAdSDK"), 1);
    // The chain that was under way finishes on the hub that is live now.
    EXPECT_TRUE(HasPermissionFlow(second));
    EXPECT_EQ(log.Count(InitLine()), 1);
}

TEST_F(ServiceHubTest, AMissingAdManagerTemplateStopsTheChainWithOneError) {
    // Must come before Hub(), which loads the templates.
    assets_.UseAlone();  // no templates, no settings
    ServiceHub* hub = Hub();
    ASSERT_NE(hub, nullptr);
    RunFor(3);
    EXPECT_EQ(log.CountContaining("the resource template \"AdManager\" is missing"), 1);
    // Asking again gives null once more, and the count on the next line stays at 1: the error is
    // reported once, not on each request.
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(log.CountContaining("the resource template \"AdManager\" is missing"), 1);
    EXPECT_EQ(FirebaseSington::Current(), nullptr);
    EXPECT_FALSE(log.HasContaining("PromotSystemManagers.Init"));
    // A hub without its template has the default links and rate-me key to read.
    ASSERT_NE(hub->publisherInfos.get(), nullptr);
    ASSERT_NE(hub->appInfos.get(), nullptr);
    EXPECT_EQ(hub->publisherInfos->facebookWebsiteLink, "");
    EXPECT_EQ(hub->publisherInfos->AndroidPublisherName, "");
    EXPECT_EQ(hub->appInfos->ratemePrefsKey, "ratemeDisabled");
    EXPECT_EQ(hub->appInfos->appMarkDetailUrl, "");
}

TEST_F(ServiceHubTest, AMissingConfigurationWaitsForEverAfterItsError) {
    // Only the wrapper's template is supplied. The wrapper can then be made and the chain gets
    // further than in the test above, up to the ad configuration that is absent.
    assets_.Write("AdManager.json", R"({"name": "AdManager", "components": [{"type": "AdManager"}]})");
    assets_.UseAlone();
    Hub();
    RunFor(3);
    EXPECT_EQ(log.CountContaining("the configuration \"AdManagerAdConfigs\" is missing"), 1);
    // The wait has no time limit that shows within these 3 s: without a configuration the finish
    // step is not reached, and neither is the holder made after it.
    EXPECT_FALSE(log.HasContaining("SDKManager.InitAdFinish"));
    EXPECT_EQ(FirebaseSington::Current(), nullptr);
}

TEST_F(ServiceHubTest, TheTemplateFillsTheLinksFromTheServiceSettings) {
    ServiceHub* hub = Hub();
    // The same texts are expected from ServiceSettings::Load in ServiceSettingsTest, so a change
    // to the shipped settings file has to be carried into both tests.
    EXPECT_EQ(hub->publisherInfos->AndroidPublisherName, "ParkRescue Studio");
    EXPECT_FALSE(hub->publisherInfos->facebookWebsiteLink.empty());
    EXPECT_EQ(hub->appInfos->AndroidBundleID, "com.parkrescue.example");
    EXPECT_EQ(hub->appInfos->ratemePrefsKey, "ratemeDisabled");
    EXPECT_TRUE(hub->isAdmobBannerOpen);
    EXPECT_TRUE(hub->isAdmobInterstitialOpen);
    EXPECT_FALSE(hub->showHouseAdWhileNoInterstitialAds);
}

TEST_F(ServiceHubTest, TheSwitchesHonourWhatIsStored) {
    struct Case {
        std::optional<int> banner, interstitial;
        bool bannerOn, interstitialOn;
    };
    // An empty optional means the key is not stored, which counts as on. A stored 0 turns that
    // switch off and leaves the other alone, and 5 counts as on just as 1 does.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true},
        {0, std::nullopt, false, true},
        {std::nullopt, 0, true, false},
        {1, 0, true, false},
        {5, 1, true, true},
    };
    for (const Case& c : cases) {
        // Drops the keys of the row before, so that an empty optional really means an absent key.
        testsupport::ResetPrefs();
        if (c.banner) PlayerPrefs::SetInt("IsBannerOpen", *c.banner);
        if (c.interstitial) PlayerPrefs::SetInt("IsInterstitialOpen", *c.interstitial);
        ServiceHub* hub = Hub();
        EXPECT_EQ(hub->isAdmobBannerOpen, c.bannerOn);
        EXPECT_EQ(hub->isAdmobInterstitialOpen, c.interstitialOn);
        // The switches are read when a hub is made, so each row needs a new one. The immediate
        // form is used because no frame runs between rows.
        DestroyImmediate(hub->gameObject());
    }
}

TEST_F(ServiceHubTest, OpenAdMobeBannerAllTheTimeTurnsBannersOnForThisAndLaterRuns) {
    // Stored before the hub is made, because a value written later would not change a hub that has
    // already read its switches.
    PlayerPrefs::SetInt("IsBannerOpen", 0);
    ServiceHub* hub = Hub();
    EXPECT_FALSE(hub->isAdmobBannerOpen);
    Frames(2);
    EXPECT_FALSE(hub->isAdmobBannerOpen);  // off for the run
    hub->OpenAdMobeBannerAllTheTime();
    EXPECT_TRUE(log.Has("SDKManager - OpenAdMobeBannerAllTheTime() Fired"));
    EXPECT_TRUE(hub->isAdmobBannerOpen);
    // The default of -1 tells a stored 1 from a key that was never written. The stored value is
    // what carries the choice into later runs.
    EXPECT_EQ(PlayerPrefs::GetInt("IsBannerOpen", -1), 1);
    hub->OpenAdMobeInterstitialAllTheTime();
    EXPECT_TRUE(log.Has("SDKManager - OpenAdMobeInterstitialAllTheTime() Fired"));
    EXPECT_EQ(PlayerPrefs::GetInt("IsInterstitialOpen", -1), 1);
}

TEST_F(ServiceHubTest, TheServerChecksKeepThePromotionDefaults) {
    ServiceHub* hub = Hub();
    // Nothing in this test supplies promotion data, so these are the defaults: the three cash ad
    // checks say yes and the two checks below say no.
    EXPECT_TRUE(hub->CheckIfEnableCashAd_Banner());
    EXPECT_TRUE(hub->CheckIfEnableCashAd_Interstitial());
    EXPECT_TRUE(hub->CheckIfEnableCashAd_RewardVideo());
    EXPECT_FALSE(hub->CheckIfEnableMoregameInterstitial());
    EXPECT_FALSE(hub->CheckIfEnableRewardAdInterstitial());
}

TEST_F(ServiceHubTest, AThrowingVersionActionIsLoggedAndNeverRunAgain) {
    int runs = 0, plainRuns = 0, keyBeforeRun = 0;
    // Set before Hub(), since the chain makes the object that runs the list. The actions hold
    // references to this test's local variables, so they must not run after its body has ended.
    AppVersionAction::SetListForTests(std::vector<AppVersionAction::VersionAction>{
        {"1.2", "12",
         [&] {
             ++runs;
             // Reads the action's own key while the action is running. A 1 here means the mark was
             // stored first, so an action that throws, or ends the program, is not tried again at
             // the next start.
             keyBeforeRun = PlayerPrefs::GetInt("VersionAction (1.2:12)");
             throw std::runtime_error("boom");
         }},
        {"1.3", "13", [&] { ++plainRuns; }},
    });
    Hub();
    Frames(1);  // the object runs its list when it starts
    const std::string key = "VersionAction (1.2:12)";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(keyBeforeRun, 1);  // stored before the action ran
    EXPECT_TRUE(log.Has(key + " begin Invoke Addition Action"));
    EXPECT_TRUE(log.Has(key + " exception Invoke Addition Action : boom"));
    // The end line is written only for an action that returned, which tells a failed action from a
    // finished one even though both have their key stored.
    EXPECT_FALSE(log.Has(key + " end Invoke Addition Action"));
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
    // The exception is caught for each action on its own: 1.2 throws, yet 1.3 still runs and the
    // checker reaches its closing line.
    EXPECT_EQ(plainRuns, 1);
    EXPECT_TRUE(log.Has("VersionAction (1.3:13) end Invoke Addition Action"));
    EXPECT_LT(log.IndexOf(key + " exception Invoke Addition Action : boom"), log.IndexOf("End VersionAction Checker"));

    // The next start skips both.
    log.Clear();
    // A second component over the same list and the same preferences stands for the next start of
    // the app. The log was cleared, so the lines checked below can come only from this pass.
    GameObject::Create("AppVersionAction")->AddComponent<AppVersionAction>();
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(plainRuns, 1);
    EXPECT_TRUE(log.Has(key + " Has Been Invoke Addition Action"));
    EXPECT_TRUE(log.Has("End VersionAction Checker"));
}

TEST_F(ServiceHubTest, TheShippedVersionListIsEmpty) {
    // No list is set here and the fixture has removed any test list, so this pass uses the one
    // built into the program.
    Hub();
    Frames(1);
    EXPECT_TRUE(log.Has("End VersionAction Checker"));
    EXPECT_FALSE(log.HasContaining("Invoke Addition Action"));
}

TEST_F(ServiceHubTest, FreashSDKComponentsReachesOnlyActiveComponents) {
    // The counter is shared by the whole test program and may hold calls from elsewhere.
    gRefreshes = 0;
    ServiceHub* hub = Hub();
    hub->FreashSDKComponents();  // none: nothing happens
    EXPECT_EQ(gRefreshes, 0);
    GameObject::Create("On")->AddComponent<RefreshCounter>();
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<RefreshCounter>();
    // Switches off the whole object, not the component: a component whose object is inactive must
    // be passed over, so the count below is 1 and not 2.
    off->SetActive(false);
    hub->FreashSDKComponents();
    EXPECT_EQ(gRefreshes, 1);
}

TEST(ServiceHubTimeTest, DateTimeToFullStringPadsEveryField) {
    using namespace std::chrono;
    // Each field is one digit long, so missing padding would show: 5 becomes 05 and 7 milliseconds
    // becomes .007, not .7.
    ServiceHub::DateTime t = sys_days(year(2024) / 1 / 5) + hours(3) + minutes(4) + seconds(5) + milliseconds(7);
    EXPECT_EQ(ServiceHub::DateTimeToFullString(t), "2024/01/05 03:04:05.007");
    // A default DateTime is the clock's epoch, so it gives a full date and not an empty text.
    EXPECT_EQ(ServiceHub::DateTimeToFullString(ServiceHub::DateTime{}), "1970/01/01 00:00:00.000");
}

TEST(ServiceHubTimeTest, TotalSecondsTruncateTowardZero) {
    using namespace std::chrono;
    ServiceHub::DateTime start = sys_days(year(2024) / 1 / 5);
    struct Case {
        milliseconds span;
        int64_t seconds;
    };
    // Parts of a second are dropped on both sides of zero: 1900 ms gives 1, and -1900 ms gives -1
    // where rounding down would give -2. The 25 hours give 25 * 3600 = 90000, more than a day's
    // 86400, so whole days are counted too.
    const Case cases[] = {{milliseconds(0), 0},     {milliseconds(999), 0},   {milliseconds(1900), 1},
                          {milliseconds(-999), 0},  {milliseconds(-1900), -1}, {hours(25), 90000}};
    for (const Case& c : cases)
        EXPECT_EQ(ServiceHub::TotalSecondFormTimeStart(start + c.span, start), c.seconds) << c.span.count();
}
