// The promotion library's state across runs: the install flag's texts, click records made from
// games and broadcasts, lists read once per run, what lands in prefs.db, and stored texts that
// do not read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "promotion/protocol/PromotPlayerPrefs.h"
#include "tests/engine/prefs/RawPrefsFile.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempDir.h"

using namespace PromotSystem;
using engine::PlayerPrefs;

// Exercises PromotPlayerPrefs on top of PlayerPrefs and checks both what the calls return and
// which texts end up stored. Two kinds of state are involved: the stored texts, and the record
// lists held in memory once they have been read. Both outlive a single test, so the fixture clears
// them before and after it. A new run is imitated either by forgetting just the lists, or by
// NextRun, which also closes and reopens the store on the same folder.
class PromotPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetPrefs();
        PromotPlayerPrefs::ForgetLoadedLists();
    }
    void TearDown() override {
        PromotPlayerPrefs::ForgetLoadedLists();
        testsupport::ResetPrefs();
    }
    static PromotResponseGameInfo Game(const std::string& id, const std::string& name) {
        PromotResponseGameInfo g;
        g.game_id = id;
        g.name = name;
        g.url = "https://play.google.com/store/apps/details?id=com.example." + id;
        return g;
    }
    // A new run on the same profile: the store reopened, nothing of the lists in memory.
    void NextRun(const std::filesystem::path& profile) {
        // Close has to come before DeleteAll: the wipe then empties what is in memory, while the
        // records in the profile stay for the new run to find.
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        PromotPlayerPrefs::ForgetLoadedLists();
        // A failed ASSERT in a helper leaves the helper, not the test, so the calling test goes on
        // after it.
        ASSERT_TRUE(PlayerPrefs::Open(profile));
    }
    engine::LogCapture log;
};

// A stored text beats the default even when it is no boolean: "1" with default true reads false.
// Letter case and surrounding white space do not count, so " true " reads true. The default is
// used when the key is absent.
TEST_F(PromotPlayerPrefsTest, FlagTextsReadAsBooleansOnly) {
    struct Case {
        const char* stored;  // nullptr: absent
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {" true ", false, true}, {"TRUE", false, true}, {"True", false, true},  {"\tfalse\n", true, false},
        {"1", true, false},      {"yes", true, false},  {"", true, false},      {nullptr, true, true},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        PlayerPrefs::DeleteAll();
        // Skipping the call keeps the key absent. That differs from the "" row, where an empty
        // text is stored and reads false although the default is true.
        if (c.stored) PlayerPrefs::SetString("PromotSystem.Flag", c.stored);
        EXPECT_EQ(PromotPlayerPrefs::GetBool("PromotSystem.Flag", c.defaultValue), c.expected);
    }
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PromotPlayerPrefs::hasSendInstalledEvent());
    PromotPlayerPrefs::set_hasSendInstalledEvent(true);
    // Pins the stored spelling, which a round trip through GetBool would not notice because it
    // ignores letter case.
    EXPECT_EQ(PlayerPrefs::GetString("PromotSystem.HasSendInstallEvent"), "True");
    EXPECT_TRUE(PromotPlayerPrefs::hasSendInstalledEvent());
    PromotPlayerPrefs::SetBool("PromotSystem.Flag", false);
    EXPECT_EQ(PlayerPrefs::GetString("PromotSystem.Flag"), "False");
}

// The last argument of ResetValues picks the shape of the record. With an empty broadcast id, the
// account and promoter are kept and GetSendGameId gives the game's own id, "G". With "B", the
// third argument goes to showBroadcast_game_id instead and GetSendGameId gives "G2".
TEST_F(PromotPlayerPrefsTest, RecordsFromGamesAndBroadcasts) {
    const PromotResponseGameInfo g = Game("G", "Game G");
    InnerInstallOtherRecordData plain;
    // Both marks are set beforehand because a fresh record would pass the check below even if
    // ResetValues left them alone.
    plain.hasSendInnerFirstClick = plain.hasSendInnerInstallOther = true;
    plain.ResetValues(&g, "acc", "promoter", "");
    EXPECT_EQ(plain.gameId, "G");
    EXPECT_EQ(plain.gameName, "Game G");
    EXPECT_EQ(plain.gameUrl, g.url);
    EXPECT_EQ(plain.promot_account_id, "acc");
    EXPECT_EQ(plain.promot_game_id, "promoter");
    EXPECT_EQ(plain.showBroadcast_game_id, "");
    EXPECT_FALSE(plain.hasSendInnerFirstClick || plain.hasSendInnerInstallOther);
    EXPECT_EQ(plain.GetSendGameId(), "G");

    InnerInstallOtherRecordData broadcast;
    broadcast.ResetValues(&g, "acc", "G2", "B");
    EXPECT_EQ(broadcast.showBroadcast_game_id, "G2");
    // The "acc" passed in is dropped here: a broadcast record carries no account or promoter.
    EXPECT_EQ(broadcast.promot_account_id, "");
    EXPECT_EQ(broadcast.promot_game_id, "");
    EXPECT_EQ(broadcast.promot_broadcast_id, "B");
    EXPECT_EQ(broadcast.GetSendGameId(), "G2");

    // Without a game (or one without an id) the game's texts stay empty.
    PromotResponseGameInfo noId = g;
    // The copy keeps its name and address, so the loop shows that a missing id alone is enough to
    // leave all three texts empty.
    noId.game_id = "";
    for (const PromotResponseGameInfo* game : std::vector<const PromotResponseGameInfo*>{nullptr, &noId}) {
        InnerInstallOtherRecordData r;
        // The old name must go even though there is no game to copy from.
        r.gameName = "stale";
        r.ResetValues(game, "", "", "");
        EXPECT_EQ(r.gameName + r.gameId + r.gameUrl, "");
    }

    InnerInstallOtherRecordData& b = PromotPlayerPrefs::AddBroadcastFirstClickEvent("G7", "B7");
    EXPECT_EQ(b.GetSendGameId(), "G7");
    EXPECT_EQ(b.gameId, "");
    // Compares addresses: the lookup hands back the very record that the add returned, so a change
    // made through either is seen by both.
    EXPECT_EQ(PromotPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent("B7"), &b);
    EXPECT_EQ(PromotPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent("B8"), nullptr);
}

TEST_F(PromotPlayerPrefsTest, ListsSurviveARunAsJsonArrays) {
    testsupport::TempDir profile;
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    EXPECT_TRUE(PromotPlayerPrefs::GetInnerFirstClickRecordData().empty());  // a first run
    // The quotes in the name check that it is escaped on saving and restored on reading.
    const PromotResponseGameInfo g = Game("G", "Game \"G\"");
    InnerInstallOtherRecordData& first = PromotPlayerPrefs::AddInnerFirstClickEvent(&g, "acc", "me", "");
    PromotPlayerPrefs::AddInnerFirstClickEvent(&g, "acc2", "me", "");
    // This reference was taken before the second add, so adding must not move earlier records. The
    // address check below guards that.
    first.hasSendInnerFirstClick = true;  // a record marked after the server took its report
    // The mark was set straight on the record, so the list has to be saved explicitly afterwards.
    PromotPlayerPrefs::SaveInnerFirstClickRecordData();
    EXPECT_EQ(&PromotPlayerPrefs::GetInnerFirstClickRecordData().front(), &first);  // adding moved nothing
    PromotPlayerPrefs::AddInnerInstallOtherClickEvent(&g, "acc", "me", "");

    NextRun(profile.path());
    ASSERT_EQ(PromotPlayerPrefs::GetInnerFirstClickRecordData().size(), 2u);
    // Two records share the id "G". The lookup returns the earlier one, hence "acc" and not "acc2"
    // below.
    InnerInstallOtherRecordData* found = PromotPlayerPrefs::CheckHasRecordInnerFirstClickEvent("G");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->promot_account_id, "acc");
    EXPECT_TRUE(found->hasSendInnerFirstClick);
    EXPECT_EQ(found->gameName, "Game \"G\"");
    ASSERT_TRUE(PromotPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("G"));
    // The store lets go of its file before the test opens the same file directly.
    PlayerPrefs::Close();

    prefs_test::RawPrefsFile raw(profile / PlayerPrefs::kFileName);
    ASSERT_TRUE(raw.ok());
    auto rows = raw.Rows();
    ASSERT_TRUE(rows.count("PromotSystem.InnerFirstClickRecordDatas"));
    // ordered_json keeps the names in the order of the text, which the key comparison below
    // depends on; plain json would sort them.
    nlohmann::ordered_json stored = nlohmann::ordered_json::parse(rows["PromotSystem.InnerFirstClickRecordDatas"].bytes);
    ASSERT_TRUE(stored.is_array());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["hasSendInnerFirstClick"], true);
    EXPECT_EQ(stored[1]["hasSendInnerFirstClick"], false);
    // Inside a record the marks are JSON booleans, unlike the install flag, which is stored as the
    // text "True" or "False".
    EXPECT_TRUE(stored[0]["hasSendInnerInstallOther"].is_boolean());
    std::vector<std::string> keys;
    for (auto& [k, v] : stored[0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"gameName", "gameId", "gameUrl", "promot_account_id", "promot_game_id",
                                              "promot_broadcast_id", "showBroadcast_game_id", "hasSendInnerInstallOther",
                                              "hasSendInnerFirstClick"}));
}

// Whether a list has been read is tracked apart from whether it is empty. After clear() the store
// still holds one record, yet the getter and the lookup stay with the empty list in memory.
TEST_F(PromotPlayerPrefsTest, AListIsReadOnceEvenWhenClearedInMemory) {
    const PromotResponseGameInfo g = Game("G", "G");
    PromotPlayerPrefs::AddInnerInstallOtherClickEvent(&g, "", "", "");
    PromotPlayerPrefs::ForgetLoadedLists();  // the stored list is there; a new run reads it
    ASSERT_EQ(PromotPlayerPrefs::GetInnerInstallOtherRecordData().size(), 1u);
    PromotPlayerPrefs::GetInnerInstallOtherRecordData().clear();
    EXPECT_TRUE(PromotPlayerPrefs::GetInnerInstallOtherRecordData().empty());
    EXPECT_EQ(PromotPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent("G"), nullptr);

    // The generic form loads into an absent list, and an empty one only before its key is loaded.
    std::optional<std::vector<InnerInstallOtherRecordData>> list;
    PromotPlayerPrefs::ForgetLoadedLists();
    // The list exists but is empty, and its key was just forgotten, so the first call still fills
    // it with the stored record. After the clear below, the key counts as loaded and the second
    // call leaves the list empty.
    list.emplace();
    PromotPlayerPrefs::GetListValue<InnerInstallOtherRecordData>(PromotPlayerPrefs::InnerInstallOtherRecordDatasPrefsKey, list);
    EXPECT_EQ(list->size(), 1u);
    list->clear();
    PromotPlayerPrefs::GetListValue<InnerInstallOtherRecordData>(PromotPlayerPrefs::InnerInstallOtherRecordDatasPrefsKey, list);
    EXPECT_TRUE(list->empty());
}

TEST_F(PromotPlayerPrefsTest, AStoredTextThatDoesNotReadIsAnEmptyListUntilTheNextSave) {
    const std::string key = PromotPlayerPrefs::InnerFirstClickRecordDatasPrefsKey;
    // The texts fail in different ways: not JSON, an object instead of an array, elements that are
    // no objects, a mark of the wrong type, very deep nesting, and null.
    const std::vector<std::string> broken = {
        "{not json", "{\"gameId\":\"G\"}", "[1,2]", "[{\"hasSendInnerFirstClick\":{}}]", std::string(100000, '['), "null",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text.substr(0, 40));
        // Without this the second round would get the empty list remembered from the first, and
        // its text would not be read.
        PromotPlayerPrefs::ForgetLoadedLists();
        PlayerPrefs::SetString(key, text);
        // Cleared after the store write, so the count below covers the reading alone.
        log.Clear();
        EXPECT_TRUE(PromotPlayerPrefs::GetInnerFirstClickRecordData().empty());
        EXPECT_GE(log.Lines().size(), 1u);
    }
    const PromotResponseGameInfo g = Game("G", "G");
    // The list was loaded as empty from the last broken text, so this add saves one record over
    // that text.
    PromotPlayerPrefs::AddInnerFirstClickEvent(&g, "", "", "");
    nlohmann::json saved = nlohmann::json::parse(PlayerPrefs::GetString(key));
    ASSERT_TRUE(saved.is_array());
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["gameId"], "G");

    // A save of a list never loaded in this run leaves the stored one alone.
    PromotPlayerPrefs::ForgetLoadedLists();
    // Writing the empty in-memory state here would wipe the stored record.
    PromotPlayerPrefs::SaveInnerFirstClickRecordData();
    EXPECT_EQ(nlohmann::json::parse(PlayerPrefs::GetString(key)).size(), 1u);
}
