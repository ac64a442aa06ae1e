// The analytics front: counting templates, name normalisation, the word builders and the
// start-up hold of the first 10 s of real time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/ports/TimeManager.h"
#include "tests/framework/ports/PortsFixture.h"

using namespace engine;
using ports_test::PortsTest;

class AnalyticsEventTest : public PortsTest {};

// The preference key is the raw template, while the event name is the template filled with the
// raised count and then normalised. With 2 stored, "rating display times {0}" stores 3 and sends
// "rating_display_times_3". "{0} wins {0}" becomes "1 wins 1", which starts with a digit and so
// gains the "Event_" prefix.
TEST_F(AnalyticsEventTest, CountingStoresUnderTheTemplateAndNamesTheEventByTheNewCount) {
    struct Case {
        std::string templateText;
        int storedBefore;  // -1: no stored count
        std::string sent;  // "" : nothing sent
        int storedAfter;
    };
    const Case cases[] = {
        {"rating ok tap times {0}", -1, "rating_ok_tap_times_1", 1},
        {"rating display times {0}", 2, "rating_display_times_3", 3},
        {"Level Done", 1, "Level_Done_2", 2},  // no "{0}": a blank and the count
        {"{0} wins {0}", 0, "Event_1_wins_1", 1},
        {"", -1, "", -1},
    };
    // Without this the events would be held back and the sink would still be empty when each case
    // is checked.
    SkipStartupHold();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        PlayerPrefs::DeleteAll();
        sink->hits.clear();
        // A case with -1 leaves the key absent, so the first count has to start from nothing and
        // come out as 1.
        if (c.storedBefore >= 0) PlayerPrefs::SetInt(c.templateText, c.storedBefore);
        AnalyticsEvent::LogEventCount(c.templateText);
        if (c.sent.empty()) {
            EXPECT_TRUE(sink->hits.empty());
        } else {
            EXPECT_EQ(sink->Names(), std::vector<std::string>{c.sent});
        }
        // An empty template must leave no key behind, which reading a count alone would not show.
        EXPECT_EQ(PlayerPrefs::HasKey(c.templateText), c.storedAfter >= 0);
        if (c.storedAfter >= 0) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.templateText), c.storedAfter);
        }
    }
}

// The key and the type are joined with "_" before counting, so the stored key is "Car3_Unlock {0}"
// with its blank and placeholder intact; only the sent name is filled in and normalised. An empty
// key stops the call before anything is stored or sent.
TEST_F(AnalyticsEventTest, ItemCountJoinsKeyAndTypeAndSkipsAnEmptyKey) {
    SkipStartupHold();
    AnalyticsEvent::LogEventCount("", "Unlock");
    EXPECT_TRUE(sink->hits.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("_Unlock"));
    AnalyticsEvent::LogEventCount("Car3", "Unlock {0}");
    AnalyticsEvent::LogEventCount("Car3", "Unlock {0}");
    EXPECT_EQ(sink->Names(), (std::vector<std::string>{"Car3_Unlock_1", "Car3_Unlock_2"}));
    EXPECT_EQ(PlayerPrefs::GetInt("Car3_Unlock {0}"), 2);
}

// Trimming and joining come before the letter check, as the error text shows: it quotes "3rd_try",
// not "3rd try". A wrong first character is logged as an error but the event still goes out with
// the prefix; a name that is empty after trimming is logged and dropped. The letter must be an
// ASCII one, since a name starting with the bytes C3 9C is prefixed too.
TEST_F(AnalyticsEventTest, NamesAreTrimmedJoinedAndStartWithALetter) {
    struct Case {
        std::string given;
        std::string sent;   // "" : dropped
        std::string error;  // "" : no error line
    };
    const Case cases[] = {
        {"  Level Up  ", "Level_Up", ""},
        {"Level\tUp", "Level\tUp", ""},  // only the blank becomes "_"
        {"3rd try", "Event_3rd_try", "Event Name Start with letter, change from 3rd_try to Event_3rd_try --> 10"},
        {"_x", "Event__x", "Event Name Start with letter, change from _x to Event__x --> 10"},
        {"\xC3\x9C" "ber", "Event_\xC3\x9C" "ber",
         "Event Name Start with letter, change from \xC3\x9C" "ber to Event_\xC3\x9C" "ber --> 10"},
        {"a-b:{c}", "a-b:{c}", ""},
        {"   ", "", "Error Empty Event Name. 10"},
        {"", "", "Error Empty Event Name. 10"},
    };
    SkipStartupHold();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        sink->hits.clear();
        log.Clear();
        AnalyticsEvent::LogEventName(c.given);
        if (c.sent.empty()) {
            EXPECT_TRUE(sink->hits.empty());
        } else {
            EXPECT_EQ(sink->Names(), std::vector<std::string>{c.sent});
        }
        // Counting the error lines, rather than only looking for the expected one, also catches a
        // second or unwanted error.
        int errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, c.error.empty() ? 0 : 1);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Has(c.error));
        }
    }
}

// An empty word in the middle adds no extra blank, but a trailing one can leave a blank at the
// end, as in "a ". Sending trims it, which is why the last event below arrives as "a".
TEST_F(AnalyticsEventTest, BuildersJoinTheirNonEmptyWords) {
    EXPECT_EQ(AnalyticsEvent::InfoBuilder({"HouseAdNewsPanel", "", "Clicked"}), "HouseAdNewsPanel Clicked");
    EXPECT_EQ(AnalyticsEvent::InfoBuilder({"a", "", ""}), "a ");  // trimmed when sent
    EXPECT_EQ(AnalyticsEvent::InfoBuilder({}), "");

    SkipStartupHold();
    AnalyticsEvent::LogItemShowEvent("HouseAdBanner");
    AnalyticsEvent::LogItemClickEvent("HouseAdNewsPanel");
    // An empty item name still sends the bare action word, unlike an empty counting template,
    // which sends nothing.
    AnalyticsEvent::LogItemClickEvent("");
    AnalyticsEvent::LogUnlockItemClickEvent("Vehicle", "", "ByCoins");
    AnalyticsEvent::LogUnlockItemClickEvent("Map", "Map2", "ByWatch Ad");
    AnalyticsEvent::LogUnlockItemSuccessEvent("Paint", "Red", "");
    AnalyticsEvent::LogUnlockItemSuccessEvent("", "", "");
    AnalyticsEvent::LogEventName(std::vector<std::string>{"a", "", ""});
    EXPECT_EQ(sink->Names(), (std::vector<std::string>{
                                 "HouseAdBanner_Show",
                                 "HouseAdNewsPanel_Clicked",
                                 "Clicked",
                                 "Unlock_Vehicle_ByCoins_Clicked",
                                 "Unlock_Map_Map2_ByWatch_Ad_Clicked",
                                 "Unlock_Paint_Red_Success",
                                 "Unlock_Success",
                                 "a",
                             }));
}

// The switch belongs to the component and is on by default: "Shown" goes out before the field is
// touched.
TEST_F(AnalyticsEventTest, ComponentSwitchSilencesItsEvents) {
    SkipStartupHold();
    auto* go = GameObject::Create("panel");
    auto* panel = go->AddComponent<AnalyticsEvent>();
    panel->LogAnalyticsEvent("Shown");
    panel->sendAnalyticsEvnet = false;
    panel->LogAnalyticsEvent("Hidden");
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"Shown"});
}

// Held events wait for one common moment, not for a fixed delay each. "Second" and "Third" are
// logged at 4.0 s and still leave at about 11 s; a delay of 11 s per event would bring them out at
// 15 s.
TEST_F(AnalyticsEventTest, EventsOfTheFirstTenSecondsLeaveAtAboutElevenInOrder) {
    AnalyticsEvent::LogEventName("First");
    EXPECT_TRUE(log.Has(" delay 11s action bacause too early whill cause crash0"));
    RunFor(4.0);
    AnalyticsEvent::LogEventName("Second");
    AnalyticsEvent::LogEventName("Third");
    // Held sends run on real time: a frozen game does not keep them back.
    TimeManager::FreezeTime(GameObject::Create("pause"));
    // This reaches 10.5 s, past the end of the hold, and the held events still wait.
    RunFor(6.5);
    EXPECT_TRUE(sink->hits.empty());
    RunFor(0.4);  // 10.9 s
    EXPECT_TRUE(sink->hits.empty());
    RunFor(0.2);  // 11.1 s
    ASSERT_EQ(sink->Names(), (std::vector<std::string>{"First", "Second", "Third"}));
    // The tolerance leaves room for the send to fall on the first frame after 11 s.
    for (const auto& hit : sink->hits) EXPECT_NEAR(hit.realtime, 11.0, 0.05);
}

// The limit is inclusive: an event at exactly 10.0 s is not held. Only the event name is
// normalised; the parameter name "Count:" passes through as given.
TEST_F(AnalyticsEventTest, FromTenSecondsOnEventsLeaveAtOnce) {
    SkipStartupHold();  // exactly 10.0 s
    AnalyticsEvent::LogEventHit("Change Scene", "Count:", 3);
    ASSERT_EQ(sink->hits.size(), 1u);
    EXPECT_EQ(sink->hits[0].eventName, "Change_Scene");
    EXPECT_EQ(sink->hits[0].parameterName, "Count:");
    EXPECT_EQ(sink->hits[0].parameterValue, 3);
    EXPECT_DOUBLE_EQ(sink->hits[0].realtime, 10.0);
    EXPECT_FALSE(log.HasContaining("delay"));
}

TEST_F(AnalyticsEventTest, HeldEventsDieWithTheEngineReset) {
    AnalyticsEvent::LogEventName("Early");
    Engine::Get().ResetForTests();
    // 12 s is beyond the 11 s mark, so an event that had survived the reset would have arrived by
    // now.
    RunFor(12.0);
    EXPECT_TRUE(sink->hits.empty());
}
