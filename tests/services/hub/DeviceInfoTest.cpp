// What the services know of the device: the per-profile random id, the language name from the
// locale and the location zone on both platform branches.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/hub/DeviceInfo.h"
#include "tests/services/hub/HubFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using hub_test::HubTest;

// Adds nothing to HubTest, whose SetUp puts the platform back to Desktop and resets
// AndroidServices. A test that wants the Android branch must therefore select it itself, before it
// asks for the zone.
class DeviceInfoTest : public HubTest {};

TEST_F(DeviceInfoTest, TheUniqueIdIsMadeOncePerProfileAndNeverLogged) {
    testsupport::TempDir a("device-a"), b("device-b");
    ASSERT_TRUE(PlayerPrefs::Open(a.path()));
    std::string first = DeviceInfo::GetUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceInfo::GetUniqueIdentifier(), first);
    // Closing one profile and opening another stands for a different installation: b holds no id
    // file yet, so a new id has to be made there.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(b.path()));
    std::string other = DeviceInfo::GetUniqueIdentifier();
    EXPECT_NE(other, first);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(a.path()));
    EXPECT_EQ(DeviceInfo::GetUniqueIdentifier(), first);  // kept in the profile across runs
    // A damaged id file gets a fresh id rather than its text.
    std::ofstream(a.path() / DeviceInfo::kIdFileName) << "not an id; rm -rf /\n";
    // The profile stays open while its file is overwritten, so this call passes only if the id is
    // read from the file again and checked, not served from memory.
    std::string fresh = DeviceInfo::GetUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, first);
    // The log is not cleared during the test, so this one check covers the making, the rereading
    // and the replacing of all three ids.
    for (const std::string& id : {first, other, fresh}) EXPECT_FALSE(log.HasContaining(id));
}

TEST_F(DeviceInfoTest, LanguageNamesFromLocales) {
    // The rows cover both separators, with and without an encoding suffix. Chinese is split by
    // region (CN against TW) or by script (Hant), and an unknown, empty or "C" locale gives
    // "Unknown", not a failure.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},         {"de_DE", "German"},
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh-Hant-HK", "ChineseTraditional"}, {"pt_BR", "Portuguese"},
        {"nb_NO.UTF-8", "Norwegian"},       {"sr_RS@latin", "SerboCroatian"},
        {"C", "Unknown"},                   {"POSIX", "Unknown"},
        {"", "Unknown"},                    {"xx_YY", "Unknown"},
    };
    for (auto [locale, name] : cases) EXPECT_STREQ(SystemLanguageName(SystemLanguageFromLocale(locale)), name) << locale;
}

TEST_F(DeviceInfoTest, TheZoneTakesThePlatformBranch) {
    // No platform is set here, so the fixture's Desktop applies: the answer is an empty text with
    // a log line.
    EXPECT_EQ(DeviceInfo::GetLocationZoneName(), "");
    EXPECT_TRUE(log.Has("GetCountryZone. UnSupport platform:(desktop), return empty"));

    PlatformIdentity::Set(PlatformKind::Android);
    AndroidServices::SetLocationZoneName("Europe/Berlin");
    EXPECT_EQ(DeviceInfo::GetLocationZoneName(), "Europe/Berlin");
    // The failure takes the place of the zone set above. The result must be empty, not the earlier
    // "Europe/Berlin".
    AndroidServices::SetLocationZoneFailure("no device-information class");
    EXPECT_EQ(DeviceInfo::GetLocationZoneName(), "");
    EXPECT_TRUE(log.Has("GetLocal Exption: no device-information class"));
}

TEST_F(DeviceInfoTest, TheAndroidChainInitsPromotionWithTheZone) {
    PlatformIdentity::Set(PlatformKind::Android);
    AndroidServices::SetLocationZoneName("Asia/Tokyo");
    // The mode has to be set before SDKManager::Instance(), because making the hub starts the
    // chain that reads it.
    Net().initMode = SimulatedAdNetwork::InitMode::InsideCall;
    SDKManager::Instance();
    RunFor(0.5);
    EXPECT_EQ(log.Count(std::string("PromotSystemManagers.Init. zone:(Asia/Tokyo), language:(") +
                        SystemLanguageName(CurrentSystemLanguage()) + ")"),
              1);
}
