// The analytics front's word builders, key names and switches, sent through the holder.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/services/analytics/AnalyticsFixture.h"

using namespace engine;
using analytics_test::AnalyticsTest;

// Calls the static event builders, the conditional helper and the stored counter, then checks what
// comes out: the names the service received, the number of times an action ran, or the stored
// count and its log line. Tests that read sent names first ready a holder and skip the start-up
// hold, since otherwise an event would still be waiting when it is checked. The cases of a table
// share one engine, service and log, so a round that depends on earlier output clears it first.
class AnalyticsBuildersTest : public AnalyticsTest {};

TEST_F(AnalyticsBuildersTest, BuildersJoinTheirWordsInOrderAndDropEmptyOnes) {
    struct Case {
        std::function<void()> log;
        std::string sent;
    };
    using A = AnalyticsEvent;
    // An empty word goes together with its separator: "Shop", "", "Buy" gives Shop_Buy_Clicked,
    // and three empty words leave just Clicked. Spaces inside a word reach the service as
    // underscores, so "Watch Ad" ends up as Watch_Ad.
    const Case cases[] = {
        {[] { A::LogUnlockGameModeShowMenu("X", "ByCoins"); }, "GameModeX_ByCoins_Show_Menu"},
        {[] { A::LogUnlockGameModeShowMenu("", "ByCoins"); }, "GameMode_ByCoins_Show_Menu"},
        {[] { A::LogUnlockGameModeClick("FreeMode1", A::_byWatchAd); }, "Unlock_GameMode_FreeMode1_ByWatch_Ad_Clicked"},
        {[] { A::LogUnlockGameModeSuccess("FreeMode2", A::_byCoins); }, "Unlock_GameMode_FreeMode2_ByCoins_Success"},
        {[] { A::LogItemClickEvent("HouseAdNewsPanel", ""); }, "HouseAdNewsPanel_Clicked"},
        {[] { A::LogItemClickEvent("Shop", "", "Buy"); }, "Shop_Buy_Clicked"},
        {[] { A::LogItemClickEvent("Shop", "Car2", "Buy"); }, "Shop_Car2_Buy_Clicked"},
        {[] { A::LogItemShowEvent("HouseAdBanner", "Garage"); }, "HouseAdBanner_Garage_Show"},
        {[] { A::LogItemShowMenuEvent(A::_addOil); }, "Add_Oil_Show_Menu"},
        {[] { A::LogItemShowMenuEvent(A::_flyGift, "Cover"); }, "Fly_Gift_Cover_Show_Menu"},
        {[] { A::LogItemSuccessEvent(A::_freeCoin); }, "Free_Coins_Success"},
        {[] { A::LogItemSuccessEvent(A::_freeCoin, ""); }, "Free_Coins_Success"},
        {[] { A::LogItemSuccessEvent("Gift", "", "Watch Ad"); }, "Gift_Watch_Ad_Success"},
        {[] { A::LogUnlockItemShowMenuEvent(A::_vehicle); }, "Unlock_Vehicle_Show_Menu"},
        {[] { A::LogUnlockItemShowMenuEvent(A::_paint, "car3_Paint2"); }, "Unlock_Paint_car3_Paint2_Show_Menu"},
        {[] { A::LogUnlockItemClickEvent(A::_wheel, A::_byCoins); }, "Unlock_Wheel_ByCoins_Clicked"},
        {[] { A::LogUnlockItemClickEvent(A::_map, "", A::_byCoins); }, "Unlock_Map_ByCoins_Clicked"},
        {[] { A::LogUnlockItemSuccessEvent(A::_vehicle, ""); }, "Unlock_Vehicle_Success"},
        {[] { A::LogUnlockItemSuccessEvent(A::_vehicle, "car4", A::_byWatchAd); }, "Unlock_Vehicle_car4_ByWatch_Ad_Success"},
        {[] { A::LogItemClickEvent("", "", ""); }, "Clicked"},
    };
    FirebaseSington* holder = ReadyHolder();
    ASSERT_TRUE(holder->firebaseInitialized);
    SkipStartupHold();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        service().logged.clear();
        c.log();
        // Comparing the whole list also proves that the call sent exactly one event. Being an
        // ASSERT, it ends the test at the first wrong name.
        ASSERT_EQ(Sent(), std::vector<std::string>{c.sent});
        // At this point c.sent equals the name received, so a doubled underscore here would mean
        // that an empty word had left its separator behind.
        EXPECT_EQ(c.sent.find("__"), std::string::npos);
    }
}

TEST_F(AnalyticsBuildersTest, CheckLogEventRunsOnlyWithTheSwitchOnAndAnItem) {
    auto* panel = GameObject::Create("panel")->AddComponent<AnalyticsEvent>();
    struct Case {
        const char* what;
        std::function<void(const std::function<void()>&)> check;
        bool runs;
    };
    // The two item cases set the panel's switch right before the call, so they do not depend on
    // the order of the table.
    const Case cases[] = {
        {"switch on", [](auto& a) { AnalyticsEvent::CheckLogEvent(true, a); }, true},
        {"switch off", [](auto& a) { AnalyticsEvent::CheckLogEvent(false, a); }, false},
        {"item on", [panel](auto& a) { panel->sendAnalyticsEvnet = true; AnalyticsEvent::CheckLogEvent(panel, a); }, true},
        {"item off", [panel](auto& a) { panel->sendAnalyticsEvnet = false; AnalyticsEvent::CheckLogEvent(panel, a); }, false},
        {"no item", [](auto& a) { AnalyticsEvent::CheckLogEvent(static_cast<AnalyticsEvent*>(nullptr), a); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh count per case, so an action that runs twice fails just as one that never runs.
        int runs = 0;
        c.check([&] { ++runs; });
        EXPECT_EQ(runs, c.runs ? 1 : 0);
    }
    // A missing action is no fault either way.
    AnalyticsEvent::CheckLogEvent(true, nullptr);
    // The "item off" case left the switch off. Without turning it on again, the empty action would
    // be skipped because of the switch and its own handling would go untested.
    panel->sendAnalyticsEvnet = true;
    AnalyticsEvent::CheckLogEvent(panel, nullptr);
    // Key names are joined with a space, unlike the underscores of the event names.
    EXPECT_EQ(AnalyticsEvent::GetFullAnalyticsKeyName("Garage", "car3"), "Garage car3");
}

TEST_F(AnalyticsBuildersTest, ACounterHoldingAnotherTypeStartsAgainAtOneWithALine) {
    struct Case {
        std::function<void(const std::string&)> store;
        const char* what;
    };
    const Case cases[] = {
        {[](const std::string& k) { PlayerPrefs::SetString(k, "seven"); }, "text"},
        {[](const std::string& k) { PlayerPrefs::SetFloat(k, 2.5f); }, "fraction"},
    };
    // The stored key keeps its "{0}" as it is, while in the event name the count takes that place:
    // count 1 is sent as rating_display_times_1.
    const std::string key = "rating display times {0}";
    SkipStartupHold();
    ReadyHolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        service().logged.clear();
        // In the second round this replaces the whole number 2 left by the first, so the counter
        // again meets a value of the wrong type.
        c.store(key);
        AnalyticsEvent::LogEventCount(key);
        EXPECT_EQ(Sent(), std::vector<std::string>{"rating_display_times_1"});
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
        EXPECT_EQ(log.CountContaining("\"rating display times {0}\" does not hold a whole number"), 1);
        // Once rewritten as a whole number it counts on without a line.
        log.Clear();
        // Counts from the 1 just written to 2.
        AnalyticsEvent::LogEventCount(key);
        EXPECT_EQ(PlayerPrefs::GetInt(key), 2);
        EXPECT_FALSE(log.HasContaining("whole number"));
    }
    // A stored 0 is a whole number.
    PlayerPrefs::SetInt(key, 0);
    log.Clear();
    AnalyticsEvent::LogEventCount(key);
    EXPECT_FALSE(log.HasContaining("whole number"));
}
