// The rate-me port: one long-lived handler that records each won level once and calls back at
// once, never offering a rating.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ports/RatemeLevelHandler.h"
#include "tests/framework/ports/PortsFixture.h"

using namespace engine;
using ports_test::PortsTest;

// Drives RatemeLevelHandler through CompleteLevel and checks the comma-separated list it keeps in
// PlayerPrefs under "Rateme_nowLevel". The stored string is the state shared between calls:
// ReadLevelIds splits it, and CompleteLevel appends an ID not yet in it. The callback runs in
// every case tried, whether the ID is new, repeated or refused.
class RatemeLevelHandlerTest : public PortsTest {};

TEST_F(RatemeLevelHandlerTest, OneHandlerKeptAcrossScenesAndLaterDuplicatesGo) {
    RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(RatemeLevelHandler::Instance(), handler);
    EXPECT_EQ(handler->gameObject()->name(), "RatemeLevelHandler");
    EXPECT_EQ(handler->gameObject()->scene()->name(), "DontDestroyOnLoad");
    auto* duplicate = GameObject::Create("Another")->AddComponent<RatemeLevelHandler>();
    // The duplicate is marked at once, but its object can still be found until the frame ends,
    // hence the frame before Find.
    EXPECT_TRUE(duplicate->WillBeDestroyed());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
    EXPECT_EQ(RatemeLevelHandler::GetInstance(), handler);
}

TEST_F(RatemeLevelHandlerTest, RecordsEachLevelOnceAndCallsBackAtOnceEveryTime) {
    struct Step {
        std::string levelId;
        std::string storedAfter;
        bool repeated;
    };
    // Each row builds on the list left by the one before. The third step sends "1" again while
    // "1,2" is stored, so the list stays as it is and the "Already have" line is logged.
    const Step steps[] = {
        {"1", "1", false}, {"2", "1,2", false}, {"1", "1,2", true}, {"3", "1,2,3", false}, {"2", "1,2,3", true},
    };
    int calls = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.levelId);
        log.Clear();
        int before = calls;
        RatemeLevelHandler::GetInstance()->CompleteLevel(s.levelId, [&calls] { ++calls; });
        EXPECT_EQ(calls, before + 1);  // once, inside the call
        EXPECT_EQ(PlayerPrefs::GetString("Rateme_nowLevel"), s.storedAfter);
        EXPECT_EQ(log.Has(" Already have target ID : " + s.levelId), s.repeated);
    }
    // Two more seconds would reveal a delayed second callback. Five steps give five calls, but
    // only three distinct levels are counted.
    RunFor(2.0);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 3);
    EXPECT_FALSE(log.HasContaining("ShowRateMeDialog"));
}

TEST_F(RatemeLevelHandlerTest, ReadsTheStoredListAsTheRestOfTheGameWritesIt) {
    struct Case {
        std::string stored;
        std::vector<std::string> ids;
    };
    // Empty parts are treated by position: the leading comma of ",4" adds no ID, while the gap
    // inside "1,,2" yields an empty one between "1" and "2".
    const Case cases[] = {
        {"", {}},
        {"7", {"7"}},
        {"1,2", {"1", "2"}},
        {",4", {"4"}},
        {"1,,2", {"1", "", "2"}},
    };
    for (const auto& c : cases) {
        PlayerPrefs::SetString("Rateme_nowLevel", c.stored);
        EXPECT_EQ(RatemeLevelHandler::ReadLevelIds(), c.ids) << c.stored;
    }
    PlayerPrefs::SetString("Rateme_nowLevel", "7");
    // A null callback is accepted, and the ID is still appended to a list that the handler did not
    // write itself.
    RatemeLevelHandler::GetInstance()->CompleteLevel("8", nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("Rateme_nowLevel"), "7,8");
}

TEST_F(RatemeLevelHandlerTest, AnIdThatWouldBreakTheListIsRefusedButTheCallerGoesOn) {
    int calls = 0;
    RatemeLevelHandler::GetInstance()->CompleteLevel("", [&calls] { ++calls; });
    RatemeLevelHandler::GetInstance()->CompleteLevel("4,5", [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
    // A refused ID does not even create the key. "4,5" would otherwise be read back as two levels.
    EXPECT_FALSE(PlayerPrefs::HasKey("Rateme_nowLevel"));
    EXPECT_EQ(log.CountContaining("cannot be recorded"), 2);
}
