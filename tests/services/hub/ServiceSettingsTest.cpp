// The service settings: the shipped file, the profile's override laid over it key by key, and
// broken overrides that name the file and key but never a value.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/ServiceSettings.h"
#include "tests/services/hub/HubFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using hub_test::HubTest;

// Runs each test on a real profile directory in place of the fixture's memory-only preferences,
// because the override is a file read from the open profile.
class ServiceSettingsTest : public HubTest {
protected:
    void SetUp() override {
        // The base comes first: it resets the preferences, which would undo an Open made before
        // it.
        HubTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::Open(profile_.path()));
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load reads it. Opening it also empties the file, so a shorter text leaves nothing of an
    // earlier one.
    void Override(const std::string& text) { std::ofstream(profile_.path() / "services.json") << text; }
    std::string OverrideFile() const { return (profile_.path() / "services.json").string(); }
    testsupport::TempDir profile_{"settings-profile"};
};

TEST_F(ServiceSettingsTest, TheShippedFileHoldsPlaceholders) {
    ServiceSettings s = ServiceSettings::Load();
    EXPECT_EQ(s.publisherName, "ParkRescue Studio");
    EXPECT_EQ(s.applicationIdentifier, "com.parkrescue.example");
    EXPECT_FALSE(s.adSdkKey.empty());
    EXPECT_FALSE(s.interstitialAdUnitId.empty());
    EXPECT_FALSE(s.bannerAdUnitId.empty());
    EXPECT_FALSE(log.HasContaining("services"));
}

TEST_F(ServiceSettingsTest, TheOverrideReplacesOnlyItsOwnKeys) {
    // Holds one key in each of two groups, and an unknown top-level key that must be ignored
    // without spoiling the rest.
    Override(R"({"ads": {"sdkKey": "override-key-123"}, "app": {"productName": "Mine"}, "other": 5})");
    ServiceSettings s = ServiceSettings::Load();
    EXPECT_EQ(s.adSdkKey, "override-key-123");
    EXPECT_EQ(s.productName, "Mine");
    // This key sits in the same "ads" group as the replaced sdkKey. It keeps its shipped value, so
    // groups are merged key by key and not swapped whole.
    EXPECT_EQ(s.interstitialAdUnitId, "placeholder-interstitial");
    EXPECT_EQ(s.publisherName, "ParkRescue Studio");
    EXPECT_FALSE(log.HasContaining("override-key-123"));
}

TEST_F(ServiceSettingsTest, ABrokenOverrideNamesTheFileAndKeyAndTheShippedValuesStay) {
    struct Case {
        std::string text;
        std::string error;  // a part of the one error line
    };
    // The first two texts are rejected as a whole. The last two are valid JSON with one value of
    // the wrong type, and the error then names the key. The secret texts are there to show up in
    // the log if a value were ever printed.
    const Case cases[] = {
        {"{not json", " is not a JSON object; using the shipped service settings"},
        {"[1, 2]", " is not a JSON object; using the shipped service settings"},
        {R"({"ads": {"bannerAdUnitId": 5, "sdkKey": "secret-value-9"}})", R"(: "ads.bannerAdUnitId" is not a text)"},
        {R"({"publisher": "secret-value-9"})", R"(: "publisher" is not an object)"},
    };
    for (const Case& c : cases) {
        // Every row expects exactly one error, so lines from the row before must go first.
        log.Clear();
        Override(c.text);
        ServiceSettings s = ServiceSettings::Load();
        EXPECT_EQ(log.CountContaining(c.error), 1) << c.text;
        // The path is counted apart from the message: a count of 1 means that the file is named,
        // and in one line only.
        EXPECT_EQ(log.CountContaining(OverrideFile()), 1) << c.text;
        EXPECT_FALSE(log.HasContaining("secret-value-9")) << c.text;
        EXPECT_EQ(s.bannerAdUnitId, "placeholder-banner") << c.text;
        EXPECT_EQ(s.publisherName, "ParkRescue Studio") << c.text;
    }
}

TEST_F(ServiceSettingsTest, TheHubsStartReportsABrokenKeyOnce) {
    Override(R"({"ads": {"interstitialAdUnitId": ["secret-value-9"]}})");
    // The override must already be in place, since making the hub leads to the settings being
    // read.
    SDKManager::Instance();  // the wrapper's configuration, the links and the app's identity read them
    RunFor(2);
    EXPECT_EQ(log.CountContaining(R"("ads.interstitialAdUnitId" is not a text)"), 1);
    EXPECT_TRUE(log.HasContaining("LoadInterstitial. adUnitId:(interstitial unit)"));  // the shipped unit
    EXPECT_FALSE(log.HasContaining("secret-value-9"));
}
