// More-games requests: the key word's tap count, then the publisher's store page from the
// settings file (the promotion client never has a game list here).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/ports/MoreGameButton.h"
#include "framework/ports/ServiceSettings.h"
#include "tests/framework/ports/PortsFixture.h"

using namespace engine;
using ports_test::PortsTest;

class MoreGameButtonTest : public PortsTest {};

// The tap count and the page are independent: the second call has an empty key word, so it counts
// and sends nothing, yet it opens the page as well. That gives one event but two recorded links.
TEST_F(MoreGameButtonTest, CountsTheKeyWordAndOpensThePublisherPage) {
    SkipStartupHold();
    const std::string page = "https://play.google.com/store/apps/developer?id=ParkRescue%20Studio";
    MoreGameButton::OpenMoreGames(false, MoreGameDialogType::SplashMoreGameList, "Garage More");
    MoreGameButton::OpenMoreGames(true, MoreGameDialogType::TapSperatorMoreGame, "");
    EXPECT_EQ(PlayerPrefs::GetInt("Garage More tap times {0}"), 1);
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"Garage_More_tap_times_1"});
    EXPECT_EQ(log.Count("Publisher Page:" + page), 2);
    EXPECT_EQ(UrlOpener::RecordedUrls(), (std::vector<std::string>{page, page}));
}

TEST_F(MoreGameButtonTest, AButtonOpensWithItsOwnFieldsWhenClickedByName) {
    SkipStartupHold();
    auto* go = GameObject::Create("MoreGames");
    auto* button = go->AddComponent<MoreGameButton>();
    button->analyticsKeyWord = "Cover";
    // SendMessage finds the method by its name and passes no arguments, so the key word has to
    // come from the component's own field.
    go->SendMessage("OpenMoreGames");
    EXPECT_EQ(sink->Names(), std::vector<std::string>{"Cover_tap_times_1"});
    EXPECT_EQ(UrlOpener::RecordedUrls().size(), 1u);
}

// A page address wins over a developer id, and the id wins over the name; an empty string counts
// as not set. The id and the name lead to different paths, "dev" and "developer", and the name is
// percent-encoded: "A&B Games" becomes "A%26B%20Games". With nothing set the result is empty, and
// the store's web address is not used in its place.
TEST_F(MoreGameButtonTest, PublisherAddressesFollowTheSettings) {
    struct Case {
        std::string json;
        std::string url;
    };
    const Case cases[] = {
        {R"({"publisher": {"name": "A&B Games", "pageUrl": "", "developerId": ""}})",
         "https://play.google.com/store/apps/developer?id=A%26B%20Games"},
        {R"({"publisher": {"name": "A", "developerId": "12345"}})", "https://play.google.com/store/apps/dev?id=12345"},
        {R"({"publisher": {"name": "A", "developerId": "1", "pageUrl": "https://example.com/us"}})",
         "https://example.com/us"},
        {R"({"publisher": {}, "store": {"webAppsUrl": "https://store.example/apps/"}})", ""},
    };
    for (const auto& c : cases) {
        // Each pass overwrites the same asset, so the check depends on Load reading the settings
        // afresh every time.
        AddAsset("Settings/services.json", c.json);
        EXPECT_EQ(ServiceSettings::Load().PublisherPageUrl(), c.url) << c.json;
    }
}

// The text breaks off before its braces are closed. The log may name the asset but must not echo
// what is in it, and the recognisable name in the text would give such an echo away. The built-in
// settings supply no publisher address, so the request ends with a log line and no link.
TEST_F(MoreGameButtonTest, BrokenSettingsAreReportedWithoutTheirContentAndOpenNothing) {
    AddAsset("Settings/services.json", R"({"publisher": {"name": "secret-key-123")");
    MoreGameButton::OpenMoreGames(true, MoreGameDialogType::TapSperatorMoreGame, "");
    EXPECT_TRUE(log.Has("Settings/services is not a JSON object; using the built-in service settings"));
    EXPECT_FALSE(log.HasContaining("secret-key-123"));
    EXPECT_TRUE(log.Has("Empty appOrPublisherUrl"));
    EXPECT_TRUE(UrlOpener::RecordedUrls().empty());
}
