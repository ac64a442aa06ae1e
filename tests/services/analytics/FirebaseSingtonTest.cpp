// The analytics holder: events wait until the service is configured and leave in order, the
// dependency check's failure keeps them waiting, a failing service never reaches the caller,
// and the service is configured as the game needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/services/analytics/AnalyticsFixture.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempDir.h"

using namespace engine;
using analytics_test::AnalyticsTest;

// Follows events from the logging calls through the wait list to the service. Actions queue until
// a holder's dependency check answers Available; the holder then configures the service and
// replays the list in order. The tests move this along by running the clock past the check delay.
// The wait list and the service are shared and outlive a single holder, so tests that go through
// several holders reset them by hand where a clean start matters.
class FirebaseSingtonTest : public AnalyticsTest {};

TEST_F(FirebaseSingtonTest, EventsLoggedBeforeTheHolderIsReadyLeaveInOrderAfterTheReplayLine) {
    SkipStartupHold();
    // The wait list does not belong to a holder object, so an event logged before one exists is
    // kept and later replayed by the first holder that becomes ready.
    AnalyticsEvent::LogEventName("First");  // no holder yet
    FirebaseSington* holder = FirebaseSington::Sington();
    AnalyticsEvent::LogEventName("Second");
    Frames(1);  // the holder runs: its check is under way
    AnalyticsEvent::LogEventHit("Third", "Count:", 7);
    // Each queued event logs the length of the list after it was added, so the three events give
    // 1, 2 and 3. The time is matched only by its leading digits.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(log.HasContaining("FirebaseSington.CheckLogEventAction: add waitAction. nowCount:(" +
                                      std::to_string(n) + "). time:(10"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(holder->firebaseInitialized);

    RunFor(service().checkDelay + 0.05);
    ASSERT_TRUE(holder->firebaseInitialized);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"First", "Second", "Third"}));
    // The parameter name and value have to survive the wait along with the event name.
    EXPECT_EQ(service().logged[2].parameterName, "Count:");
    EXPECT_EQ(service().logged[2].parameterValue, 7);
    EXPECT_EQ(FirebaseSington::waitCount(), 0u);
    EXPECT_TRUE(log.HasContaining("FirebaseSington.InvokeWaitLogActions: waitActionCount:(3), time:(10.2"));

    // Configured before the replay, so the replay line comes after the set-up lines.
    std::vector<std::string> infos;
    for (const auto& line : log.Lines()) infos.push_back(line.text);
    // Gives the index of the first log line that starts with the prefix, or -1 when none does.
    // Searching backwards from position 0 can match only at the very start of a line.
    auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    // Together the three comparisons fix the whole order: queueing, data collection, user
    // properties, replay. Replaying earlier would send events to a service that is not yet set up.
    EXPECT_LT(at("FirebaseSington.CheckLogEventAction"), at("Enabling data collection."));
    EXPECT_LT(at("Enabling data collection."), at("Set user properties."));
    EXPECT_LT(at("Set user properties."), at("FirebaseSington.InvokeWaitLogActions"));

    // From now on events go straight out.
    log.Clear();
    AnalyticsEvent::LogEventName("Fourth");
    EXPECT_EQ(Sent().back(), "Fourth");
    EXPECT_FALSE(log.HasContaining("add waitAction"));
}

TEST_F(FirebaseSingtonTest, TheServiceIsConfiguredOnceTheCheckSaysAvailable) {
    ReadyHolder();
    EXPECT_TRUE(service().collectionEnabled);
    // The whole map is compared, so an additional property fails too.
    EXPECT_EQ(service().userProperties, (std::map<std::string, std::string>{{"sign_up_method", "Google"}}));
    EXPECT_EQ(service().userId, "sample-user-id");  // the setting's placeholder
    EXPECT_DOUBLE_EQ(service().sessionTimeoutSeconds, 1800.0);
    EXPECT_EQ(service().dependencyChecks, 1);
    EXPECT_EQ(FirebaseSington::Current()->dependencyStatus, DependencyStatus::Available);
    // The holder made on demand sits in the DontDestroyOnLoad scene rather than in the scene being
    // played.
    EXPECT_EQ(GameObject::Find("FirebaseSington")->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(FirebaseSingtonTest, TheUserIdComesFromTheServiceSettings) {
    testsupport::TempAssetRoot assets("parkrescue-analytics-assets");
    assets.Write("Settings/services.json", R"({"analytics": {"sampleUserId": "tester-42"}})");
    // Has to happen before the holder is readied, because the user id is set while the holder
    // configures the service.
    assets.PutFirst();
    ReadyHolder();
    EXPECT_EQ(service().userId, "tester-42");
    testsupport::UseBuildAssets();
}

TEST_F(FirebaseSingtonTest, AnEventLoggedDuringTheReplayGoesStraightOut) {
    std::vector<std::string> order;
    // Queued directly, without going through the event front, so the start-up hold needs no
    // skipping here. The inner call finds the holder already initialized and runs on the spot,
    // which puts "during replay" between the two queued actions.
    FirebaseSington::CheckLogEventAction([&] {
        order.push_back("queued 1");
        FirebaseSington::CheckLogEventAction([&] { order.push_back("during replay"); });
    });
    FirebaseSington::CheckLogEventAction([&] { order.push_back("queued 2"); });
    ReadyHolder();
    EXPECT_EQ(order, (std::vector<std::string>{"queued 1", "during replay", "queued 2"}));
    EXPECT_EQ(FirebaseSington::waitCount(), 0u);
    // Two lines for three actions: the nested one never entered the wait list.
    EXPECT_EQ(log.CountContaining("add waitAction"), 2);
}

TEST_F(FirebaseSingtonTest, AFailedCheckIsLoggedOnceAndKeepsEveryEventWaiting) {
    const DependencyStatus failures[] = {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableOther,
                                        DependencyStatus::UnavailableUpdateRequired};
    for (DependencyStatus status : failures) {
        SCOPED_TRACE(DependencyStatusName(status));
        service().Reset();
        FirebaseSington::DiscardWaitList();
        // Removed at once, so that Sington() below makes a new holder with a check of its own
        // instead of returning the one that has already failed.
        if (auto* old = FirebaseSington::Current()) DestroyImmediate(old->gameObject());
        log.Clear();
        // Set after Reset, which puts the service back at its defaults, and before the holder that
        // will ask for the answer is made.
        service().checkAnswer = status;
        SkipStartupHold();
        AnalyticsEvent::LogEventName("Early");
        FirebaseSington* holder = FirebaseSington::Sington();
        RunFor(2.0);
        // Logged after the check has failed. It must join "Early" in the list, which gives the
        // wait count of 2 below.
        AnalyticsEvent::LogEventName("Late");
        RunFor(2.0);
        EXPECT_FALSE(holder->firebaseInitialized);
        EXPECT_EQ(holder->dependencyStatus, status);
        // Exactly one line after four seconds of running, so the failure is not reported again as
        // time passes.
        EXPECT_EQ(log.Count(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status)), 1);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(FirebaseSington::waitCount(), 2u);
        EXPECT_FALSE(service().collectionEnabled);
        EXPECT_FALSE(log.Has("Enabling data collection."));
    }
}

TEST_F(FirebaseSingtonTest, AThrowingServiceIsLoggedAndNeverReachesTheCaller) {
    ReadyHolder();
    SkipStartupHold();
    // A non-empty text makes the service throw with that text as its message, which then shows up
    // after the "LogToFirebase Exception: " prefix.
    service().throwOnEvent = "quota exceeded";
    EXPECT_NO_THROW(AnalyticsEvent::LogEventName("Lost"));
    EXPECT_TRUE(log.Has("LogToFirebase Exception: quota exceeded"));
    // A failure inside the replay does not stop the events after it.
    service().Reset();
    FirebaseSington::DiscardWaitList();
    // With the ready holder gone, the following events queue again instead of going straight out.
    DestroyImmediate(FirebaseSington::Current()->gameObject());
    int calls = 0;
    service().throwOnEvent = "first one fails";
    AnalyticsEvent::LogEventName("A");
    // The queue is A, this action, B. A throws and is logged, this action then clears the failure,
    // and B gets through. A replay that stopped at A would leave calls at 0 and nothing sent.
    FirebaseSington::CheckLogEventAction([&] {
        ++calls;
        service().throwOnEvent.clear();
    });
    AnalyticsEvent::LogEventName("B");
    ReadyHolder();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Sent(), std::vector<std::string>{"B"});
    EXPECT_TRUE(log.Has("LogToFirebase Exception: first one fails"));
}

TEST_F(FirebaseSingtonTest, AnUnwritableAnalyticsFileIsAServiceFailureAndTheGameGoesOn) {
    testsupport::TempDir profile("parkrescue-analytics");
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    // A folder of the same name makes opening the file for writing fail.
    std::filesystem::create_directories(profile / "analytics.jsonl");  // a folder where the file belongs
    ReadyHolder();
    SkipStartupHold();
    EXPECT_NO_THROW(AnalyticsEvent::LogEventName("Level Up"));
    EXPECT_TRUE(log.HasContaining("LogToFirebase Exception: cannot write "));
    // An event whose write failed does not count as sent.
    EXPECT_TRUE(Sent().empty());
    // Called while the temporary folder still exists, since profile is removed only when the test
    // body ends.
    testsupport::ResetPrefs();
}

TEST_F(FirebaseSingtonTest, EventsReachTheProfileFileWithTheUserId) {
    testsupport::TempDir profile("parkrescue-analytics");
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    ReadyHolder();
    SkipStartupHold();
    AnalyticsEvent::LogEventHit("Change Scene", "Count:", 2);
    // Flushed before the file is read back, so the check does not depend on when buffered output
    // gets written.
    AnalyticsEvent::sink().Flush();
    std::ifstream in(profile / "analytics.jsonl");
    std::string line;
    // A separate copy is needed because the read that hits the end of the file can leave line
    // empty.
    std::string last;
    while (std::getline(in, line)) last = line;
    // The space in the event name has become an underscore, while the parameter name "Count:" is
    // written unchanged.
    EXPECT_NE(last.find("\"event\":\"Change_Scene\""), std::string::npos) << last;
    EXPECT_NE(last.find("\"param\":2,\"paramName\":\"Count:\""), std::string::npos) << last;
    EXPECT_NE(last.find("\"user\":\"sample-user-id\""), std::string::npos) << last;
    testsupport::ResetPrefs();
}

TEST_F(FirebaseSingtonTest, AHolderPlacedInASceneRegistersItselfAndADestroyedOneIsReplaced) {
    auto* placed = GameObject::Create("placed")->AddComponent<FirebaseSington>();
    // Adding the component does not register it; that happens once a frame has run.
    EXPECT_EQ(FirebaseSington::Current(), nullptr);
    Frames(1);
    EXPECT_EQ(FirebaseSington::Current(), placed);
    RunFor(service().checkDelay + 0.05);
    EXPECT_TRUE(placed->firebaseInitialized);
    // Returns the placed holder instead of making another one.
    EXPECT_EQ(FirebaseSington::Sington(), placed);

    // A second one in a scene neither checks nor replays while the first lives.
    auto* second = GameObject::Create("second")->AddComponent<FirebaseSington>();
    // Long enough for a check by the second holder to show up in the count, which must stay at 1.
    RunFor(1.0);
    EXPECT_EQ(service().dependencyChecks, 1);
    EXPECT_EQ(FirebaseSington::Current(), placed);
    // Once the holder is gone it takes over and configures the service itself.
    Destroy(placed->gameObject());
    // Leaves time for the removal, the takeover and a complete new check.
    RunFor(service().checkDelay + 0.1);
    EXPECT_EQ(FirebaseSington::Current(), second);
    EXPECT_TRUE(second->firebaseInitialized);
    // The service was not reset in between, so this is one check for each of the two holders.
    EXPECT_EQ(service().dependencyChecks, 2);
}
