// The URL opener: only http, https and store links, one argument to the system opener with no
// shell, and nothing started in tests.
#include <gtest/gtest.h>

#include "framework/ports/UrlOpener.h"
#include "tests/framework/ports/PortsFixture.h"

using ports_test::PortsTest;

// Tests the three stages of UrlOpener: IsAllowed judges the text of a link, CommandFor turns it
// into an argument list, and Open logs a refusal or records an accepted link. Starting a program
// is switched off in tests, so the recorded list and the launch counter stand for the real effect.
class UrlOpenerTest : public PortsTest {};

TEST_F(UrlOpenerTest, AcceptsOnlyWebAndStoreLinks) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/dev?id=123", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Path", true},
        {"market://details?id=com.example.game", true},
        {"https://example.com/?a=1&b=$(touch${IFS}/tmp/x);c|d`e`>f", true},  // text, not commands
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"ftp://example.com", false},
        {"xdg-open", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"market://", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--version", false},
        {"https://example.com/\x01", false},
        {"https://example.com/" + std::string(UrlOpener::kMaxLength, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(UrlOpenerTest, RefusedLinksAreLoggedAndGoNowhere) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://x\n; rm -rf ~"}) {
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    }
    EXPECT_EQ(log.CountContaining("UrlOpener: refused a link"), 3);
    // The line break in the link is logged as "?", which keeps the entry on one line.
    EXPECT_TRUE(log.Has("UrlOpener: refused a link that is not an http, https or market link: https://x?; rm -rf ~"));
    EXPECT_TRUE(UrlOpener::RecordedUrls().empty());
}

TEST_F(UrlOpenerTest, ShellCharactersStayOneArgumentAndNothingIsStartedInTests) {
    const std::string url = "https://example.com/?q=a;b|c&d=$(id)`id`'\"";
    // The link is one element of the list, quotes and semicolons included, so nothing splits it or
    // reads it as commands.
    EXPECT_EQ(UrlOpener::CommandFor(url), (std::vector<std::string>{"xdg-open", url}));

    // An assertion that stops the test, because going on with launching enabled would open a real
    // program.
    ASSERT_FALSE(UrlOpener::launchEnabled());
    int launchesBefore = UrlOpener::launchCount();
    EXPECT_TRUE(UrlOpener::Open(url));
    EXPECT_TRUE(UrlOpener::Open("market://details?id=com.example.game"));
    EXPECT_EQ(UrlOpener::RecordedUrls(), (std::vector<std::string>{url, "market://details?id=com.example.game"}));
    EXPECT_EQ(UrlOpener::launchCount(), launchesBefore);
    EXPECT_EQ(UrlOpener::launchCount(), 0);
}
