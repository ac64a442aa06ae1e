// Store links on both platform branches (read from what the opener recorded), the installed
// check and its cache of positive answers, and the port that every layer opens links through.
#include <gtest/gtest.h>

#include "framework/ports/PromotPlatform.h"
#include "framework/ports/PromotSystemManagers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/SDKManager.h"
#include "promotion/media/PromotPlatform.h"
#include "tests/promotion/media/MediaFixture.h"

using PromotSystem::PromotPlatformType;
using Platform = PromotSystem::Media::PromotPlatform;

namespace {
// Ends in a slash, so the tables can append "details?id=" or "developer?id=" straight to it. It is
// the form expected on desktop, and on both branches for numeric dev?id= pages.
const std::string kWeb = "https://play.google.com/store/apps/";
}

class PromotPlatformTest : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        testsupport::UseBuildAssets();
    }
    // What opening `url` on that branch recorded ("" for nothing).
    std::string Opened(const std::string& url, bool android) {
        // The opener chooses the form of the link from this process-wide identity, so it is set
        // before opening. It isn't put back here, so a test that needs a certain platform
        // afterwards sets it again.
        engine::PlatformIdentity::Set(android ? engine::PlatformKind::Android : engine::PlatformKind::Desktop);
        // Without the clear, a refused address would return the link recorded by the call before
        // it, and the refusal would go unseen.
        UrlOpener::ClearRecordedUrls();
        bool opened = Platform::OpenMarketPage(url);
        auto recorded = UrlOpener::RecordedUrls();
        // Ties the return value to the effect: true needs a recorded link, false needs none. A
        // refusal that still opened something would fail here.
        EXPECT_EQ(opened, !recorded.empty()) << url;
        return recorded.empty() ? std::string() : recorded.back();
    }
};

TEST_F(PromotPlatformTest, AddressesOpenInEachPlatformsForm) {
    struct Case {
        std::string url, desktop, android;
    };
    const std::string game = "https://play.google.com/store/apps/details?id=com.example.game&hl=en";
    // Each row is opened on both branches. Row three shows that headers match in any case and are
    // rewritten in lower case, while the id keeps its capitals. In row four the text after the
    // last header wins, giving "second". Publisher names turn from developer?id= into
    // search?q=pub: on Android, but a numeric dev?id= stays a web page there too. The last two
    // rows, with schemes other than web or market, open nothing.
    const std::vector<Case> cases = {
        {game, kWeb + "details?id=com.example.game&hl=en", "market://details?id=com.example.game&hl=en"},
        {"market://details?id=com.example.game", kWeb + "details?id=com.example.game", "market://details?id=com.example.game"},
        {"https://play.google.com/store/apps/DETAILS?ID=Com.Example.Game", kWeb + "details?id=Com.Example.Game",
         "market://details?id=Com.Example.Game"},
        {"https://x/details?id=first&next=details?id=second", kWeb + "details?id=second", "market://details?id=second"},
        {"market://search?q=pub:ParkStudio", kWeb + "developer?id=ParkStudio", "market://search?q=pub:ParkStudio"},
        {kWeb + "developer?id=ParkStudio", kWeb + "developer?id=ParkStudio", "market://search?q=pub:ParkStudio"},
        {kWeb + "dev?id=5700313618786177705", kWeb + "dev?id=5700313618786177705", kWeb + "dev?id=5700313618786177705"},
        {"https://example.com/promo", "https://example.com/promo", "https://example.com/promo"},
        {"javascript:alert(1)", "", ""},
        {"file:///etc/passwd", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Opened(c.url, false), c.desktop);
        EXPECT_EQ(Opened(c.url, true), c.android);
    }
    // The table above has logged too, so the log is emptied to make the count below cover just the
    // two empty addresses, one per branch.
    log.Clear();
    EXPECT_EQ(Opened("", false), "");
    EXPECT_EQ(Opened("", true), "");
    EXPECT_EQ(log.CountContaining("Empty appOrPublisherUrl"), 2);
}

TEST_F(PromotPlatformTest, IdsAreReadAfterTheLastHeaderInTheirOwnCase) {
    struct Case {
        std::string url, id;
        bool isApp, isName, isId, found;
    };
    // The id is everything after the last header, so further query parts stay in it:
    // "com.a.b&hl=en", not "com.a.b". With no known header the read returns false, sets no flag
    // and hands back the whole address as the id.
    const std::vector<Case> cases = {
        {"https://h/details?id=com.a.b&hl=en", "com.a.b&hl=en", true, false, false, true},
        {"https://h/DETAILS?ID=Com.A", "Com.A", true, false, false, true},
        {"details?id=one details?id=two", "two", true, false, false, true},
        {"https://h/developer?id=Studio", "Studio", false, true, false, true},
        {"market://search?q=pub:Studio", "Studio", false, true, false, true},
        {"https://h/dev?id=123", "123", false, false, true, true},
        {"https://h/elsewhere", "https://h/elsewhere", false, false, false, false},
    };
    // A platform without configured keys has nothing to read with, so the test stops here rather
    // than use a null pointer in the loop.
    const auto* keys = Platform::PromotUrlKeys::GetPromotUrlKeys(PromotPlatformType::Android);
    ASSERT_TRUE(keys);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Fresh flags for each row, so a flag set by an earlier address can't pass for an answer
        // to this one.
        bool isApp = false, isName = false, isId = false;
        std::string id;
        EXPECT_EQ(keys->GetTargetId(c.url, isApp, isName, isId, id), c.found);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(isApp, c.isApp);
        EXPECT_EQ(isName, c.isName);
        EXPECT_EQ(isId, c.isId);
    }
    EXPECT_TRUE(log.HasContaining("Unknown Type Url:  https://h/elsewhere --> with : [Android, details?id=, dev?id=, developer?id=, search?q=pub:]"));
    // A platform without keys keeps its addresses and has no ids.
    EXPECT_EQ(Platform::CheckTargetUrl("https://h/details?id=x", PromotPlatformType::Android_TapTap), "https://h/details?id=x");
    // With no keys at all the id is empty, unlike the read through Android's keys above, which
    // returns the whole text when no header matches.
    EXPECT_EQ(Platform::GetTargetId("https://h/details?id=x", PromotPlatformType::Unknown), "");
    EXPECT_TRUE(log.HasContaining("Didn't find Android_TapTap url keys configure"));
    // The iOS keys come from the settings.
    EXPECT_EQ(Platform::CheckTargetUrl("https://apps.apple.com/app/id12345", PromotPlatformType::IOS, false),
              "itms://apps.apple.com/app/id12345");
    // The last argument decides the scheme: false turned https into itms just above, true leaves
    // the address as it was.
    EXPECT_EQ(Platform::CheckTargetUrl("https://apps.apple.com/app/id12345", PromotPlatformType::IOS, true),
              "https://apps.apple.com/app/id12345");
    EXPECT_EQ(Platform::GetTargetPromotPlatform(), PromotPlatformType::Android);
}

// The query count tells cached answers from asked ones, which the returned booleans alone can't
// show.
TEST_F(PromotPlatformTest, PositiveInstalledAnswersAreCachedNegativeOnesAskedAgain) {
    const std::string url = "https://play.google.com/store/apps/details?id=com.example.game&hl=en";
    engine::InstalledPackages::Set({"com.example.game&hl=en", "com.other"});
    for (bool android : {false, true}) {
        SCOPED_TRACE(android ? "android" : "desktop");
        // The cache outlives a pass of this loop. Left filled, it would answer the second pass
        // without a query, and the count of 1 below would be 0.
        Platform::ResetForTests();
        // Brings the query count back to zero as well. The first pass ends at 3, and the second
        // expects to start afresh.
        engine::InstalledPackages::Reset();
        engine::InstalledPackages::Set({"com.example.game&hl=en"});
        engine::PlatformIdentity::Set(android ? engine::PlatformKind::Android : engine::PlatformKind::Desktop);
        PromotSystem::PromotResponseGameInfo game;
        game.url = url;
        EXPECT_TRUE(Platform::IsInstalled(game));
        EXPECT_TRUE(Platform::IsInstalled(game));
        // Two calls, one query: the first asked and stored its yes, the second was answered from
        // the cache.
        EXPECT_EQ(engine::InstalledPackages::queryCount(), 1);
        EXPECT_TRUE(log.HasContaining("com.example.game&hl=en has Installed"));
        // The cache survives a clear on every platform we run.
        Platform::ClearCacheInstalledInfos();
        // The cache is keyed by store platform, and the key is Android on the desktop pass too.
        // at() throws if that key is gone, so an emptied cache fails the test.
        EXPECT_EQ(Platform::cacheInstalledInfos().at(PromotPlatformType::Android).size(), 1u);
        EXPECT_TRUE(Platform::IsInstalled(game));
        EXPECT_EQ(engine::InstalledPackages::queryCount(), 1);

        game.url = "https://play.google.com/store/apps/details?id=com.absent";
        EXPECT_FALSE(Platform::IsInstalled(game));
        EXPECT_FALSE(Platform::IsInstalled(game));
        // One query from the installed game plus one for each of the two calls for the absent one.
        // A no is not stored, so a game installed later is noticed at the next call.
        EXPECT_EQ(engine::InstalledPackages::queryCount(), 3);
    }
}

TEST_F(PromotPlatformTest, TheInstalledCheckAnswersNoWhenItCannotAsk) {
    log.Clear();
    EXPECT_FALSE(Platform::IsInstalled(PromotPlatformType::IOS, "https://apps.apple.com/app/id1", 0));
    EXPECT_TRUE(log.HasContaining("didn't integrate IsInstalled method of Platform:(IOS)"));
    EXPECT_FALSE(Platform::IsInstalled(PromotPlatformType::Android, "", 0));
    EXPECT_TRUE(log.HasContaining("Empty Bundle"));
    engine::InstalledPackages::Set({"com.example.game"});
    // The package is in the list set just before, so the no that follows can come only from the
    // failed query.
    engine::InstalledPackages::SetQueryFailure("package manager gone");
    EXPECT_FALSE(Platform::IsInstalled(PromotPlatformType::Android, "market://details?id=com.example.game", 0));
    // A failed query must leave no entry behind, otherwise a passing fault would settle later
    // answers.
    EXPECT_TRUE(Platform::cacheInstalledInfos().empty());
    // An address of no known form asks for the whole text and is not installed.
    engine::InstalledPackages::SetQueryFailure("");
    EXPECT_FALSE(Platform::IsInstalled(PromotPlatformType::Android, "https://example.com/x", 0));
}

TEST_F(PromotPlatformTest, ThePortOpensThroughThePlatformOnceRegistered) {
    engine::PlatformIdentity::Set(engine::PlatformKind::Android);
    // The port lives in another class and reaches the store code only through a registered opener,
    // so this comes before the first call through it.
    Platform::Register();
    EXPECT_TRUE(PromotSystem::PromotPlatform::OpenMarketPage(kWeb + "details?id=com.example.game"));
    ASSERT_EQ(UrlOpener::RecordedUrls().size(), 1u);
    EXPECT_EQ(UrlOpener::RecordedUrls().back(), "market://details?id=com.example.game");
    EXPECT_FALSE(PromotSystem::PromotPlatform::OpenMarketPage(""));
    EXPECT_FALSE(PromotSystem::PromotPlatform::OpenMarketPage("javascript:alert(1)"));
    // Still the one link from the first call: the empty and the script address were refused
    // without being recorded.
    EXPECT_EQ(UrlOpener::RecordedUrls().size(), 1u);
    // The opener is static state shared by the tests in this process, so this test's registration
    // is not left in place for the next.
    PromotSystem::PromotPlatform::RegisterOpener(nullptr);
}

TEST_F(PromotPlatformTest, TheHubsPublisherPageOpensInThePlatformsStoreForm) {
    // The shipped service settings name the publisher, not its id: the store's search by name.
    Platform::Register();
    for (bool android : {false, true}) {
        SCOPED_TRACE(android ? "android" : "desktop");
        engine::PlatformIdentity::Set(android ? engine::PlatformKind::Android : engine::PlatformKind::Desktop);
        // Each pass expects exactly one link, so the desktop link must be gone before the Android
        // pass opens its own.
        UrlOpener::ClearRecordedUrls();
        SDKManager::Instance()->GoToPublisherPage();
        ASSERT_EQ(UrlOpener::RecordedUrls().size(), 1u);
        // The encoded space, %20, passes through unchanged in both forms. Only the part before the
        // publisher's name differs.
        EXPECT_EQ(UrlOpener::RecordedUrls().back(),
                  android ? "market://search?q=pub:ParkRescue%20Studio" : kWeb + "developer?id=ParkRescue%20Studio");
    }
    PromotSystem::PromotPlatform::RegisterOpener(nullptr);
}

TEST_F(PromotPlatformTest, InstalledGamesComeFromTheSettingsOnlyInDeveloperRuns) {
    testsupport::TempDir profile;
    // The list is one comma-separated text with stray blanks and an empty middle entry. It must
    // come out as two trimmed names, with the blank entry dropped.
    WriteFile(profile / "services.json", R"({"device": {"installedPackages": " com.example.a, ,com.example.b "}})");
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile.path()));
    Platform::LoadInstalledPackagesStandIn(false);
    EXPECT_TRUE(engine::InstalledPackages::List().empty());
    // Asked before the list is loaded, so the answer is no. Since a no isn't cached, the same
    // check can still turn to yes after loading.
    EXPECT_FALSE(Platform::IsInstalled(PromotPlatformType::Android, "market://details?id=com.example.a", 0));
    Platform::LoadInstalledPackagesStandIn(true);
    EXPECT_EQ(engine::InstalledPackages::List(), (std::vector<std::string>{"com.example.a", "com.example.b"}));
    EXPECT_TRUE(Platform::IsInstalled(PromotPlatformType::Android, "market://details?id=com.example.b", 0));
    // The settings are closed while the temporary profile still exists, as its folder object is
    // destroyed when the test returns.
    engine::PlayerPrefs::Close();
}
