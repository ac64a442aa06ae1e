// The promotion ports before the promotion client exists: the switches as before any server
// answer, nothing ready, shows that show nothing, empty links, and the store opener handing a
// non-empty address on unchanged.
#include <gtest/gtest.h>

#include "framework/ports/PromotPlatform.h"
#include "framework/ports/PromotSystemManagers.h"
#include "tests/framework/ports/PortsFixture.h"

using namespace PromotSystem;
using ports_test::PortsTest;

// Reads the promotion client's switches and calls its show methods, then sends addresses through
// PromotPlatform to the URL opener. Calls are judged by their return value, by the log, and by
// UrlOpener's list of recorded addresses. That list is shared static state, and the tests compare
// it whole, so it has to be empty when a test starts.
class PromotionPortsTest : public PortsTest {};

TEST_F(PromotionPortsTest, TheClientKeepsTheStateBeforeAnyServerAnswer) {
    PromotSystemManagers* m = PromotSystemManagers::Instance();
    struct Switch {
        const char* name;
        bool value, expected;
    };
    // The values are read while this table is built, before the show calls below, so they describe
    // a client on which nothing has been shown yet. The name is kept only to tell which row
    // failed.
    const Switch switches[] = {
        {"enablePromot", m->enablePromot(), false},
        {"enableCashAd_Banner", m->enableCashAd_Banner(), true},
        {"enableCashAd_Interstitial", m->enableCashAd_Interstitial(), true},
        {"enableCashAd_RewardVideo", m->enableCashAd_RewardVideo(), true},
        {"enableOfferWall", m->enableOfferWall(), false},
        {"enableMoreGameInterstitial", m->enableMoreGameInterstitial(), false},
        {"enableRewardAdInterstitial", m->enableRewardAdInterstitial(), false},
        {"IsPromotInterstitialReady", m->IsPromotInterstitialReady(), false},
        {"IsPromotFullScreenInterstitialReady", m->IsPromotFullScreenInterstitialReady(), false},
        {"IsPromotBannerReady", m->IsPromotBannerReady(), false},
        {"CheckAllowInterstitialAd", m->CheckAllowInterstitialAd(InterstitialAdPosition::GameComplete), true},
    };
    for (const Switch& s : switches) EXPECT_EQ(s.value, s.expected) << s.name;
    m->ShowInterstitialAds();
    m->ShowFullScreenInterstitialAds();
    m->ShowBannerAd(PromotBannerShowOptions(PromotBannerPosition::Botton, PromotBannerType::SmartBanner));
    EXPECT_FALSE(m->IsInShowingBanner());
    m->HideBannerAd();
    // The banner request above asked for Botton and SmartBanner, yet the stored options still read
    // Top and Banner: a show that shows nothing leaves them alone.
    EXPECT_EQ(PromotSystemManagers::preBannerShowOptions,
              PromotBannerShowOptions(PromotBannerPosition::Top, PromotBannerType::Banner));
    EXPECT_EQ(m->account_url(), "");
    EXPECT_EQ(m->game_url(), "");
    // With game_url() empty there is no page to open, so the call returns false and the opener
    // records nothing.
    EXPECT_FALSE(m->OpenGameMarketPage());
    EXPECT_TRUE(UrlOpener::RecordedUrls().empty());
    m->Init("", "English");
    EXPECT_TRUE(log.Has("PromotSystemManagers.Init. zone:(), language:(English)"));
}

TEST_F(PromotionPortsTest, OpenMarketPageHandsANonEmptyAddressOnUnchanged) {
    EXPECT_TRUE(PromotPlatform::OpenMarketPage("market://details?id=com.example.game"));
    EXPECT_EQ(UrlOpener::RecordedUrls(), std::vector<std::string>{"market://details?id=com.example.game"});
    EXPECT_FALSE(PromotPlatform::OpenMarketPage(""));
    EXPECT_TRUE(log.Has("Empty appOrPublisherUrl"));
    EXPECT_FALSE(PromotPlatform::OpenMarketPage("javascript:alert(1)"));  // refused by the opener
    // Still the one address from the first call: neither the empty nor the refused one was added.
    EXPECT_EQ(UrlOpener::RecordedUrls().size(), 1u);
}
