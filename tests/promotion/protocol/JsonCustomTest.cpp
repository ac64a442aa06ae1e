// The lenient reader: switch texts, numbers, int lists and resource types as the server sends
// them, whole-read failures, and broken texts that must fail cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "promotion/protocol/JsonCustom.h"
#include "promotion/protocol/PromotResponseBodies.h"
#include "promotion/protocol/PromotResponseBodyPromotFlag.h"

using namespace PromotSystem;

namespace {
// The decimal separator is static in JsonCustom and would leak into later tests. The destructor
// sets it back to "." even when a failed assertion leaves the test early. It restores that fixed
// value, not the one found before.
struct SeparatorGuard {
    explicit SeparatorGuard(char c) { JsonCustom::SetDecimalSeparator(c); }
    ~SeparatorGuard() { JsonCustom::SetDecimalSeparator('.'); }
};
}  // namespace

TEST(JsonCustomTest, FlagSwitchKindsReadLeniently) {
    struct Case {
        const char* value;
        bool expected;
    };
    // Numbers are true only for 1, so 2 is false. Texts are trimmed and compared without case: "
    // On " is true, "yes" and the empty text are false. Unknown values and null read as false
    // without failing the whole read.
    const std::vector<Case> cases = {
        {"1", true},       {"2", false},      {"0", false},      {"true", true},    {"false", false},
        {"\"TRUE\"", true}, {"\" On \"", true}, {"\"1\"", true},   {"\"yes\"", false}, {"\"\"", false},
        {"null", false},
    };
    for (const Case& c : cases) {
        bool ok = false;
        auto flag = JsonCustom::ToObject<PromotResponseBodyPromotFlag>(
            std::string("{\"code\":\"0000\",\"enable_promote_other\":") + c.value + "}", ok);
        // Stops the test on a failed read, because the result holds no object to look into then.
        ASSERT_TRUE(ok) << c.value;
        EXPECT_EQ(flag->enable_promote_other, c.expected) << c.value;
    }
}

TEST(JsonCustomTest, IntListRule) {
    struct Case {
        std::string text;
        std::vector<int> expected;
    };
    // Brackets and quotes are stripped, then the text is split at commas and each piece trimmed.
    // "1, 3,,6" gives 1, 3, 0, 6, as an empty piece reads as 0. "[]" strips down to one empty
    // piece and so gives a single 0, whereas a text that is empty from the start gives an empty
    // list.
    const std::vector<Case> cases = {
        {"1, 3,,6", {1, 3, 0, 6}}, {"[2,4]", {2, 4}}, {"\"2,4\"", {2, 4}}, {"[]", {0}},
        {"", {}},                 {"7", {7}},        {"x,2", {0, 2}},      {"\"", {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonCustom::StringForceToListInt(c.text), c.expected) << c.text;
    // The second argument is a set of separator characters, not one separator: "1;2,3" splits at
    // both marks.
    EXPECT_EQ(JsonCustom::StringForceToListInt("1;2,3", ";,"), (std::vector<int>{1, 2, 3}));
}

TEST(JsonCustomTest, ResourceTypeByNameOrNumber) {
    struct Case {
        const char* value;
        PromotResourceType expected;
        bool error;
    };
    // Known names and numbers are accepted, the numbers bare or quoted. Names match in exact case,
    // so "shortvideo" counts as unknown. Unknown values fall back to Icon with a log line, and the
    // read itself still succeeds.
    const std::vector<Case> cases = {
        {"\"ShortVideo\"", PromotResourceType::ShortVideo, false},
        {"\"4\"", PromotResourceType::ShortVideo, false},
        {"4", PromotResourceType::ShortVideo, false},
        {"101", PromotResourceType::BroadcastImage, false},
        {"\"7\"", PromotResourceType::Icon, true},
        {"7", PromotResourceType::Icon, true},
        {"\"shortvideo\"", PromotResourceType::Icon, true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        bool ok = false;
        auto r = JsonCustom::ToObject<PromotResponseResourceInfo>(std::string("{\"resource_type\":") + c.value + "}", ok);
        ASSERT_TRUE(ok) << c.value;
        EXPECT_EQ(r->resource_type, c.expected) << c.value;
        // Compared in both directions: a bad value must be logged, and a good one must stay
        // silent.
        EXPECT_EQ(log.HasContaining("StringForceToEnum PromotResourceType. error. input:("), c.error) << c.value;
        if (c.error) {
            EXPECT_TRUE(log.HasContaining("return default value:(Icon)"));
        }
    }
}

TEST(JsonCustomTest, KindMismatchesFailTheWholeRead) {
    struct Case {
        const char* json;
        bool ok;
    };
    // Leniency ends at the kind of value. A switch takes text or a whole number, but not an array
    // or 1.0. A position list takes text or an array of numbers and texts, but no booleans inside.
    // The code must be text. Unknown fields are skipped however deep they go, and the root must be
    // an object, so a bare null fails here although null is fine for a switch.
    const std::vector<Case> cases = {
        {R"({"code":true})", false},
        {R"({"code":0})", false},
        {R"({"code":"0000","enable_cash_ad_banner":1})", false},
        {R"({"code":"0000","enable_promote_other":"1","unknown":{"deep":[1,2]}})", true},
        {R"({"code":"0000","enable_promote_other":[1]})", false},
        {R"({"code":"0000","enable_promote_other":1.0})", false},
        {R"({"code":"0000","enable_interstitial_posList":"1,2"})", true},
        {R"({"code":"0000","enable_interstitial_posList":[1,"x"]})", true},
        {R"({"code":"0000","enable_interstitial_posList":[1,true]})", false},
        {R"([])", false},
        {R"(null)", false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Starts as the opposite of what is expected, so a read that never sets the flag is caught
        // in either case.
        bool ok = !c.ok;
        auto r = JsonCustom::ToObject<PromotResponseBodyPromotFlag>(c.json, ok);
        EXPECT_EQ(ok, c.ok) << c.json;
        EXPECT_EQ(r.has_value(), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_TRUE(log.HasContaining(std::string("Json To PromotResponseBodyPromotFlag Error. json: ") + c.json +
                                          " -> Exception:"))
                << c.json;
        }
    }
}

TEST(JsonCustomTest, NumbersInGameRecords) {
    struct Case {
        const char* json;
        bool ok;
        float rating;
        int sort;
    };
    // rating_value is a float field, sort an int field of a broadcast's game list.
    const std::vector<Case> cases = {
        {R"({"rating_value":4.5})", true, 4.5f, 0},
        {R"({"rating_value":4})", true, 4.0f, 0},
        {R"({"rating_value":" 3.25 "})", true, 3.25f, 0},
        {R"({"rating_value":"abc"})", true, 0.0f, 0},
        {R"({"rating_value":""})", true, 0.0f, 0},
        {R"({"rating_value":"1e400"})", true, 0.0f, 0},
        {R"({"sort":"12"})", true, 0.0f, 12},
        {R"({"sort":3})", true, 0.0f, 3},
        {R"({"sort":3.5})", false, 0.0f, 0},
        {R"({"sort":99999999999})", false, 0.0f, 0},
        {R"({"sort":"99999999999"})", true, 0.0f, 0},
    };
    // Quoting changes how a bad number ends. As text, 99999999999 is too large for an int, and the
    // field becomes 0 while the read succeeds. As a bare number it fails the whole read, as does
    // 3.5 for an int field.
    for (const Case& c : cases) {
        std::string j = c.json;
        bool ok = false;
        // The field's name in the text decides which record is read: sort belongs to a broadcast,
        // rating_value to a game.
        if (j.find("sort") != std::string::npos) {
            auto b = JsonCustom::ToObject<PromotResponseBroadcastInfo>(j, ok);
            EXPECT_EQ(ok, c.ok) << j;
            // A failed read returns no object, so the value is compared only after success.
            if (ok) {
                EXPECT_EQ(b->sort, c.sort) << j;
            }
        } else {
            auto g = JsonCustom::ToObject<PromotResponseGameInfo>(j, ok);
            EXPECT_EQ(ok, c.ok) << j;
            if (ok) {
                EXPECT_FLOAT_EQ(g->rating_value, c.rating) << j;
            }
        }
    }
}

TEST(JsonCustomTest, NumberRuleLogsFailures) {
    engine::LogCapture log;
    EXPECT_EQ(JsonCustom::StringForceToInt(" 42 "), 42);
    EXPECT_EQ(JsonCustom::StringForceToInt("-3"), -3);
    EXPECT_EQ(log.CountContaining("StringTryToParse"), 0);
    // A fraction is an error for an int, not something to cut down to 4.
    EXPECT_EQ(JsonCustom::StringForceToInt("4.5"), 0);
    EXPECT_TRUE(log.HasContaining("StringTryToParse int error. input:(4.5). exception:("));
    log.Clear();
    // With "." as the device separator a failed real gets no second try.
    EXPECT_EQ(JsonCustom::StringForceToDouble("4,5"), 0.0);
    EXPECT_EQ(log.CountContaining("StringTryToParse double error. input:(4,5)"), 1);
    EXPECT_EQ(log.CountContaining("replace input"), 0);
}

TEST(JsonCustomTest, CommaSeparatorRetriesWithTheDeviceMark) {
    // Must stand before the first parse, as the parser reads the separator from shared state.
    SeparatorGuard comma(',');
    engine::LogCapture log;
    // Takes two tries. "4.5" fails while the mark is a comma, then the point is replaced and "4,5"
    // parses to 4.5. Both steps are logged, which the next two checks confirm.
    EXPECT_FLOAT_EQ(JsonCustom::StringForceToFloat("4.5"), 4.5f);
    EXPECT_TRUE(log.HasContaining("StringTryToParse float error. input:(4.5). exception:("));
    EXPECT_TRUE(log.HasContaining("StringTryToParse float error. unknow reason, replace input:(4.5) to (4,5), result:(4.5)"));
    log.Clear();
    // Already in the device's form, so the first try succeeds and nothing is logged.
    EXPECT_FLOAT_EQ(JsonCustom::StringForceToFloat("4,5"), 4.5f);
    EXPECT_EQ(log.Texts().size(), 0u);
    // Both "x.y" and its replacement "x,y" fail, so the result is 0 and the second failure gets
    // its own line.
    EXPECT_EQ(JsonCustom::StringForceToFloat("x.y"), 0.0f);
    EXPECT_TRUE(log.HasContaining("StringTryToParse float error. form temp input:(x,y). exception:("));
    // The rating's one-decimal text uses the device's mark.
    PromotResponseGameInfo g;
    g.rating_value = 4.26f;
    // 4.26 rounds to one decimal, 4.3, and is then written with the comma inside parentheses.
    EXPECT_EQ(g.GetRatingValueShowString(), "(4,3)");
}

TEST(JsonCustomTest, WritesFieldsInOrderAsAscii) {
    PromotResponseResourceInfo r;
    r.resource_id = "5";
    r.resource_type = PromotResourceType::ShortVideo;
    r.name = "caf\xC3\xA9 \"x\"";
    // The type is written as its number, 4, and unset fields appear as empty texts instead of
    // being left out.
    EXPECT_EQ(JsonCustom::ToJson(r),
              R"({"resource_id":"5","resource_type":4,"name":"caf\u00e9 \"x\"","size":"","md5":"","url":""})");
    // Writes and reads back in one step, which shows that the reader undoes the escapes and
    // accepts the type as a number.
    auto back = JsonCustom::TestJson(r);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, r.name);
    EXPECT_EQ(back->resource_type, r.resource_type);
}

// Broken texts either fail with the reader's line or read leniently; none may crash.
TEST(JsonCustomTest, BrokenTextsFailCleanly) {
    // Nesting this deep would exhaust the stack of a reader that recursed without a limit, so it
    // is tried with arrays, with objects, and inside a known field.
    std::string deepArrays(3000, '[');
    std::string deepObjects;
    for (int i = 0; i < 3000; ++i) deepObjects += "{\"a\":";
    const std::string full =
        R"({"code":"0000","inner_games":[{"name":"A &amp; B","game_id":"7","resources":[{"resource_type":"4","name":"v.mp4"}],"tags":[{"tag_id":"t"}]}]})";
    std::vector<std::string> texts = {
        "", "{", "{\"code\":", "{\"code\":\"00", "\xFF\xFE{}", "{\"code\":\"\xC3\x28\"}", deepArrays,
        deepObjects, "{\"code\":\"0000\",\"inner_games\":" + deepArrays + "}", R"({"code":"0000","inner_games":{}})",
        R"({"code":"0000","inner_games":[1,2]})", R"({"code":"0000","inner_games":[{"resources":"x"}]})",
        R"({"code":"0000","inner_games":[{"rating_value":1e999}]})", "{\"code\":\"0000\"} trailing",
    };
    // Cuts the good text at every seventh character, starting from the empty text, so that it ends
    // inside names, values and nested lists. The bound keeps the whole text out of the set.
    for (size_t cut = 0; cut < full.size(); cut += 7) texts.push_back(full.substr(0, cut));
    for (const std::string& t : texts) {
        engine::LogCapture log;
        bool ok = true;
        auto r = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(t, ok);
        // Either outcome is allowed for a broken text, but the flag and the returned object must
        // agree, and a failure must be logged.
        EXPECT_EQ(ok, r.has_value());
        if (!ok) {
            EXPECT_TRUE(log.HasContaining("Json To PromotResponseBodyOnPromotGames Error. json: "));
        }
    }
    // The uncut text has to read in full, otherwise the failures of its pieces would prove nothing
    // about the cuts.
    bool ok = false;
    auto r = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(full, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(r->inner_games.size(), 1u);
    EXPECT_EQ(r->inner_games[0].resources[0].resource_type, PromotResourceType::ShortVideo);
}
