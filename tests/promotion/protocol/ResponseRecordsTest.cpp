// The response records' own operations: explaining answers, the interstitial position check,
// cache file names, broadcast media and kinds, and the show texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "promotion/protocol/JsonCustom.h"
#include "promotion/protocol/PromotDebug.h"
#include "promotion/protocol/PromotResponseBodies.h"
#include "promotion/protocol/PromotResponseBodyPromotFlag.h"

using namespace PromotSystem;

// Gives the response records small JSON answers or hand-filled fields and checks what their own
// methods make of them. JsonCustom::ToObject fills the fields as they stand in the answer;
// ExplainValues is a second step that repairs game names and sets the explained flag, and the
// interstitial check behaves differently before and after it. The tests need no server and no
// stored state. The debug switch is shared by the process, so the last test turns it off again
// after use.
TEST(ResponseRecordsTest, BareSuccessIsFresh) {
    auto flag = JsonCustom::ToObject<PromotResponseBodyPromotFlag>(R"({"code":"0000"})");
    ASSERT_TRUE(flag);
    flag->ExplainValues();
    EXPECT_TRUE(flag->ExplainedValueFlag());
    EXPECT_FALSE(flag->enable_promote_other);
    EXPECT_EQ(flag->enable_cash_ad_banner, "");
    EXPECT_TRUE(flag->enable_interstitial_posList.empty());
    // The text holds the code and then the message, which is empty here.
    EXPECT_EQ(flag->ToString(), "{0000,}");

    // A list given as null and lists that are absent both end up empty.
    auto games = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(R"({"code":"0000","ext_games":null})");
    ASSERT_TRUE(games);
    games->ExplainValues();
    EXPECT_TRUE(games->special_games.empty() && games->inner_games.empty() && games->ext_games.empty());
    auto casts = JsonCustom::ToObject<PromotResponseBodyGameBroadcasts>(
        R"({"code":"0000","result":[{"id":"b","game":{"name":"X &amp; Y &amp; Z"}},{"id":"c"}]})");
    ASSERT_TRUE(casts);
    casts->ExplainValues();
    ASSERT_EQ(casts->result.size(), 2u);
    ASSERT_TRUE(casts->result[0].game);
    // Both escapes in the name are replaced, not just the first.
    EXPECT_EQ(casts->result[0].game->name, "X & Y & Z");
    EXPECT_TRUE(casts->result[0].game->resources.empty());
    // The second broadcast has no game. Explaining must pass over it without creating one.
    EXPECT_FALSE(casts->result[1].game);
}

TEST(ResponseRecordsTest, ExplainRepairsGameNames) {
    auto un = JsonCustom::ToObject<PromotResponseBodyUnPromotGames>(
        R"({"code":"0000","games":[{"name":"A &amp; B"},{"name":"C&amp;amp;D"}]})");
    ASSERT_TRUE(un);
    EXPECT_EQ(un->games[0].name, "A &amp; B");  // explaining repairs, reading does not
    un->ExplainValues();
    EXPECT_EQ(un->games[0].name, "A & B");
    // The repair is a single pass: "C&amp;amp;D" becomes "C&amp;D", and the new "&amp;" is not
    // replaced again.
    EXPECT_EQ(un->games[1].name, "C&amp;D");

    // A null element of a record list is a fresh record; a null list stays empty.
    auto withNull = JsonCustom::ToObject<PromotResponseBodyUnPromotGames>(R"({"code":"0000","games":[null,{"game_id":"9"}]})");
    ASSERT_TRUE(withNull);
    // The null element keeps its place, so the positions still match those in the answer.
    ASSERT_EQ(withNull->games.size(), 2u);
    EXPECT_TRUE(PromotResponseGameInfo::IsNullOrEmpty(&withNull->games[0]));
    EXPECT_EQ(withNull->games[1].game_id, "9");
}

// A missing or empty position text allows the position. Once explained, "1,4" allows GameComplete
// and refuses GamePause, while the same answer not yet explained allows GamePause. "[]" is not an
// empty text: explained, it names no position and refuses SplashScreen.
TEST(ResponseRecordsTest, CheckAllowInterstitialAdMatrix) {
    struct Case {
        const char* json;  // nullptr: a fresh record never explained
        bool explain;
        InterstitialAdPosition position;
        bool allowed;
    };
    using P = InterstitialAdPosition;
    const std::vector<Case> cases = {
        {R"({"code":"0000"})", true, P::GameComplete, true},
        {R"({"code":"0000","enable_interstitial_pos":""})", true, P::GameComplete, true},
        {R"({"code":"0000","enable_interstitial_pos":"1,4"})", true, P::GameComplete, true},
        {R"({"code":"0000","enable_interstitial_pos":"1,4"})", true, P::GamePause, false},
        {R"({"code":"0000","enable_interstitial_pos":"1,4"})", false, P::GamePause, true},
        {R"({"code":"0000","enable_interstitial_pos":"[]"})", true, P::SplashScreen, false},
        {R"({"code":"0000","enable_interstitial_pos":"[]","enable_interstitial_posList":[3]})", false, P::SplashScreen,
         true},
    };
    for (const Case& c : cases) {
        auto flag = JsonCustom::ToObject<PromotResponseBodyPromotFlag>(c.json);
        ASSERT_TRUE(flag) << c.json;
        if (c.explain) flag->ExplainValues();
        // Capturing starts after parsing and explaining, so the line found below comes from the
        // check itself.
        engine::LogCapture log;
        EXPECT_EQ(flag->CheckAllowInterstitialAd(c.position), c.allowed) << c.json << " explain " << c.explain;
        // The comparison stops at the opening bracket of the explained flag, since its value
        // differs between the rows.
        EXPECT_TRUE(log.HasContaining(std::string(" <- todo test log -> CheckAllowInterstitialAd. result:(") +
                                      (c.allowed ? "True" : "False") + ") AdPosition:(" +
                                      InterstitialAdPositionName(c.position) + ":" +
                                      std::to_string(static_cast<int>(c.position)) + ")   ExplainedValueFlag:("));
    }
}

// A name is the number of the type, "_", the id and the extension after the last dot: type 3, id
// "9" and "a.b.jpg" give "3_9.jpg". Without a dot the whole name follows the id, as in "0_5icon".
// Without an id the name stands in for it, and an empty name gives an empty result.
TEST(ResponseRecordsTest, CacheFileNames) {
    struct Case {
        PromotResourceType type;
        std::string id, name, expected;
    };
    const std::vector<Case> cases = {
        {PromotResourceType::ShortVideo, "77", "promo.mp4", "4_77.mp4"},
        {PromotResourceType::Icon, "5", "icon", "0_5icon"},
        {PromotResourceType::Icon, "5", "", ""},
        {PromotResourceType::RectangleHouseAd, "", "a.png", "2_a.png"},
        {PromotResourceType::FullScreenHouseAd, "9", "a.b.jpg", "3_9.jpg"},
    };
    for (const Case& c : cases) {
        PromotResponseResourceInfo r;
        r.resource_type = c.type;
        r.resource_id = c.id;
        r.name = c.name;
        EXPECT_EQ(r.GetCacheFileName(), c.expected) << c.name;
    }
}

TEST(ResponseRecordsTest, BroadcastMediaAndKinds) {
    PromotResponseBroadcastInfo b;
    b.image = "https://cdn.example/a/banner.png?x=1";
    // The medium is derived from the address. The name is what lies between the last "/" and the
    // "?", here "banner.png", and the id is that name without its extension.
    const auto* img = b.imageResourceInfo();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->name, "banner.png");
    EXPECT_EQ(img->resource_id, "banner");
    EXPECT_EQ(img->resource_type, PromotResourceType::BroadcastImage);
    EXPECT_EQ(img->url, b.image);
    // Follows the usual cache name rule: type number 101, the id "banner" and the extension
    // ".png".
    EXPECT_EQ(img->GetCacheFileName(), "101_banner.png");
    // An empty video address gives a null pointer rather than an empty record, so callers have to
    // test for it.
    EXPECT_EQ(b.videoResourceInfo(), nullptr);
    // No "?" after the last "/": the rest of the address names the medium.
    EXPECT_EQ(PromotResponseBroadcastInfo::MediumFromAddress("https://h/p?q=1/clip.mp4", PromotResourceType::BroadcastVideo).name,
              "clip.mp4");

    struct KindCase {
        std::string content, image, video;
        PromotBroadcastType kind;
    };
    const std::vector<KindCase> kinds = {
        {"hi", "", "v.mp4", PromotBroadcastType::TextAndMedia},
        {"hi", "", "", PromotBroadcastType::TextOnly},
        {"", "i.png", "", PromotBroadcastType::MediaOnly},
        {"", "", "", PromotBroadcastType::None},
    };
    for (const KindCase& k : kinds) {
        PromotResponseBroadcastInfo c;
        c.content = k.content;
        c.image = k.image;
        c.video = k.video;
        // Either an image or a video counts as media; together with a content text the kind is
        // TextAndMedia.
        EXPECT_EQ(c.CheckBroadcastType(), k.kind) << k.content << k.image << k.video;
    }
    // None is recomputed on every call; a found kind is kept.
    PromotResponseBroadcastInfo n;
    EXPECT_EQ(n.CheckBroadcastType(), PromotBroadcastType::None);
    n.content = "late";
    EXPECT_EQ(n.CheckBroadcastType(), PromotBroadcastType::TextOnly);
    n.image = "x.png";
    // The previous call settled on TextOnly, so the image set afterwards no longer makes it
    // TextAndMedia. Content and media have to be filled in before the first call that finds a
    // kind.
    EXPECT_EQ(n.CheckBroadcastType(), PromotBroadcastType::TextOnly);

    using T = PromotBroadcastType;
    // An empty list, or one that contains None, lets the kind through. Otherwise the kind itself
    // must be listed, so {MediaOnly} refuses TextOnly.
    struct DisplayCase {
        std::vector<T> types;
        T kind;
        bool shown;
    };
    const std::vector<DisplayCase> display = {
        {{T::TextOnly, T::None}, T::MediaOnly, true}, {{T::MediaOnly}, T::MediaOnly, true},
        {{T::MediaOnly}, T::TextOnly, false},         {{}, T::TextAndMedia, true},
        {{T::None}, T::TextOnly, true},               {{T::TextOnly, T::TextAndMedia}, T::TextAndMedia, true},
    };
    for (const DisplayCase& d : display)
        EXPECT_EQ(PromotResponseBroadcastInfo::CheckContainInDisplayTypes(d.types, d.kind), d.shown);

    PromotResponseBroadcastInfo t;
    EXPECT_FALSE(t.type_bool());
    t.type = " True ";
    // The text is read without regard to letter case or surrounding blanks; the untouched record
    // above reads false.
    EXPECT_TRUE(t.type_bool());
}

TEST(ResponseRecordsTest, ShowTextsAndLists) {
    PromotResponseGameInfo g;
    // Empty counts give an empty text, not a pair of empty brackets.
    EXPECT_EQ(g.GetInstallCountShowString(), "");
    EXPECT_EQ(g.GetRatingCountShowString(), "");
    g.install = "10,000 - 50,000";
    g.rating_count = "1.2K";
    g.rating_value = 4.46f;
    // Of a range the lower bound alone is shown. A text without a range, such as "500+" below, is
    // shown whole.
    EXPECT_EQ(g.GetInstallCountShowString(), "(10,000)");
    EXPECT_EQ(g.GetRatingCountShowString(), "(1.2K)");
    // Rounded to one decimal: 4.46 becomes 4.5.
    EXPECT_EQ(g.GetRatingValueShowString(), "(4.5)");
    g.install = "500+";
    EXPECT_EQ(g.GetInstallCountShowString(), "(500+)");
    EXPECT_TRUE(PromotResponseGameInfo::IsNullOrEmpty(nullptr));
    // The install count and ratings are filled, but id, name and address are not, and the record
    // still counts as empty.
    EXPECT_TRUE(PromotResponseGameInfo::IsNullOrEmpty(&g));

    auto on = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(
        R"({"code":"0000","inner_games":[{"game_id":"1"}],"ext_games":[{"game_id":"2"}]})");
    ASSERT_TRUE(on);
    // The list starts with three blank records. Finding game "2" at index 1 shows that they are
    // replaced and not added to.
    std::vector<PromotResponseGameInfoAndResource> list(3);
    EXPECT_EQ(on->SetPromotGameList(list), 2);
    EXPECT_EQ(list[1].game_id, "2");
    // Game "1" is among the inner games, which this lookup does not count.
    EXPECT_FALSE(on->CheckIfInSpecialGameList("1"));
    on->special_games.push_back(on->ext_games[0]);
    // With a special game present, that list alone is used: the result is 1, although there are
    // still an inner and an external game.
    EXPECT_EQ(on->SetPromotGameList(list), 1);
    EXPECT_TRUE(on->CheckIfInSpecialGameList("2"));

    PromotResponseGameInfoAndResource gr;
    gr.resources = {{}, {}};
    gr.resources[1].resource_type = PromotResourceType::ShortVideo;
    gr.tags = {{"a", "A"}, {"b", "B"}};
    // Compares addresses: the result points into the record's own list, so it is valid only as
    // long as that list is unchanged.
    EXPECT_EQ(gr.GetResource(PromotResourceType::ShortVideo, true), &gr.resources[1]);
    EXPECT_EQ(gr.GetTagIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gr.ToString(), "id:(), name:(), url:(), interstitial:(False), resourceCount:(2), tagCount:(2)");
    PromotDebug::SetDebug(true);
    engine::LogCapture log;
    EXPECT_EQ(gr.GetResource(PromotResourceType::BroadcastImage, true), nullptr);
    // The miss is logged because the debug switch is on. The text is compared up to the time
    // stamp, which changes from run to run.
    EXPECT_TRUE(log.HasContaining("PromotSystem:\t Not Find Target Resource type BroadcastImage -> Time:"));
    PromotDebug::SetDebug(false);
    log.Clear();
    // The same kind of miss with the switch off: still a null pointer, but no line.
    EXPECT_EQ(PromotResponseResourceInfoList{}.GetResource(PromotResourceType::Icon, true), nullptr);
    EXPECT_EQ(log.Texts().size(), 0u);  // plain lines only with the debug switch
}
