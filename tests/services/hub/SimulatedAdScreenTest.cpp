// The simulated network's test screens (what a window shows), driven without a window: the
// full-screen advert above every canvas with its freeze lock, the rewarded countdown that pays
// only when watched to its end, and the banner strip.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "services/ads/SimulatedAdScreen.h"
#include "tests/services/hub/HubFixture.h"

using namespace engine;
using hub_test::HubTest;

// Adds a start in interactive mode, in which an advert stays on a test screen until the test
// closes it.
class SimulatedAdScreenTest : public HubTest {
protected:
    AdManager* StartInteractive() {
        // Set before StartAds, so the network is already interactive when the wrapper starts and
        // its loads begin.
        Net().interactive = true;
        AdManager* ads = StartAds();
        // StartAds returns with loads still under way; this gives them time to finish, so that an
        // advert is ready to show.
        RunFor(1.1);
        return ads;
    }
};

TEST_F(SimulatedAdScreenTest, ATestInterstitialCoversTheGameAndFreezesItUntilClosed) {
    AdManager* ads = StartInteractive();
    // Starts from a running clock, so the freeze seen below can only come from the advert.
    TimeManager::set_scale(1);
    ads->ShowInterstitialAds();
    SimulatedAdScreen* screen = SimulatedAdScreen::UnSafeInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->advertShown());
    EXPECT_EQ(screen->GetComponent<Canvas>()->sortingOrder(), SimulatedAdScreen::kSortingOrder);
    RunFor(3);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_TRUE(screen->advertShown());  // it waits for the player
    screen->OnCloseButton();
    // The frames after the button let the dismissal reach the wrapper, which logs it and gives up
    // the freeze.
    Frames(2);
    EXPECT_FALSE(screen->advertShown());
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    EXPECT_TRUE(log.HasContaining("Interstitial adUnitId:(interstitial unit) dismissed."));
}

TEST_F(SimulatedAdScreenTest, ATestRewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        double watched;
        int paid;
    };
    AdManager* ads = StartInteractive();
    // Closing after 2.0 s pays nothing and closing after 5.1 s pays once, so the countdown ends
    // somewhere between the two.
    for (Case c : {Case{2.0, 0}, Case{5.1, 1}}) {
        // The first round uses up its advert, so the second needs time for another to load before
        // it can be ready.
        RunFor(1.1);
        ASSERT_TRUE(AdManager::IsRewardAdReady(1));
        int paid = 0;
        ads->ShowRewardAd([&] { ++paid; });
        SimulatedAdScreen* screen = SimulatedAdScreen::UnSafeInstance();
        ASSERT_TRUE(screen && screen->advertShown());
        RunFor(c.watched);
        // Holds in the 5.1 s round too: even a fully watched advert pays only after it is closed.
        EXPECT_EQ(paid, 0);
        screen->OnCloseButton();
        Frames(2);
        EXPECT_EQ(paid, c.paid) << "watched " << c.watched << " s";
        EXPECT_FALSE(TimeManager::IsTimeFreeze());
    }
}

TEST_F(SimulatedAdScreenTest, TheBannerStripFollowsTheNetworkBanner) {
    AdManager* ads = StartInteractive();
    ads->ShowBannerAd(BannerShowOptions(AdViewPosition::BottomCenter, PromotSystem::PromotBannerType::SmartBanner));
    RunFor(1.1);
    SimulatedAdScreen* screen = SimulatedAdScreen::UnSafeInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->bannerShown());
    GameObject* holder = GameObject::Create("Panel");
    // The lock is held in the name of an object, and the same object has to release it. The strip
    // hides at once and returns without a new load.
    AdManager::LockBanner(holder);
    EXPECT_FALSE(screen->bannerShown());
    AdManager::UnLockBanner(holder);
    EXPECT_TRUE(screen->bannerShown());
    // Unlike a lock, this removes the network's banner itself, and the strip must go with it
    // without waiting for a frame.
    ads->DestroyBannerAd();
    EXPECT_FALSE(screen->bannerShown());
}
