// The mode holder's table: seeded once on the first run, every change saved and laid over the
// asset at the next load, the ModeInfo rules kept, bad saved values or a bad asset survived, and
// the free-ride lock display that reads it.
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/ports/GameConfiguration.h"
#include "meta/modes/FreeModeLockInfo.h"
#include "meta/modes/FreeModelStar.h"
#include "tests/meta/modes/ModesFixture.h"

using namespace engine;
using modestest::ModesTest;

namespace {
// A table and a seed that differ in every copied field, so a copy shows.
const char* kTable = R"({"commonOil": {"nowOil": 50, "maxOil": 80, "waitFullOilTime": 10, "oilUseTime": 20},
  "modes": [{"ModeTye": "LevelMode", "unlock": true, "unlockStar": 0, "useCommonOil": true},
            {"ModeTye": "FreeMode1", "unlock": false, "useOil": false, "useCommonOil": false, "unlockStar": 36},
            {"ModeTye": "FreeMode2", "unlock": false, "useOil": true, "useCommonOil": true, "unlockStar": 0}]})";
const char* kSeed = R"({"commonOil": {"nowOil": 60, "maxOil": 90, "waitFullOilTime": 30, "oilUseTime": 40},
  "modes": [{"ModeTye": "LevelMode", "unlock": true, "unlockStar": 0, "useCommonOil": false},
            {"ModeTye": "FreeMode1", "unlock": true, "useOil": true, "useCommonOil": true, "unlockStar": 5,
             "oilData": {"nowOil": 70, "maxOil": 75, "waitFullOilTime": 11, "oilUseTime": 12},
             "oldPosition": [1, 2, 3], "oldAngle": [0, 90, 0], "haveEnteredFreeMode": true},
            {"ModeTye": "FreeMode2", "unlock": false, "useOil": true, "useCommonOil": false, "unlockStar": 0}]})";
}  // namespace

class ModeTableTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        assets_ = std::make_unique<testsupport::TempAssetRoot>("parkrescue-modetable");
    }
    void TearDown() override {
        DropHolder();
        ModesTest::TearDown();
    }
    void UseAssets(const char* table, const char* seed) {
        if (table) assets_->Write("Privite/ModeData.json", table);
        if (seed) assets_->Write("ModeData_Init.json", seed);
        assets_->PutFirst();
    }
    // Ends the run (the holder saves on its way out, the store closes) and starts a new one on
    // the same profile.
    void Restart() {
        DropHolder();
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        GDEDataExtensions::ResetForTests();
        ASSERT_TRUE(PlayerPrefs::Open(profileDir_));
    }
    std::unique_ptr<testsupport::TempAssetRoot> assets_;
};

TEST_F(ModeTableTest, FirstRunTakesTheSeedButNotItsFuelChoiceAndLaterLoadsCopyNothing) {
    UseAssets(kTable, kSeed);
    testsupport::TempDir dir("parkrescue-modetable-profile");
    OpenProfile(dir.path());
    ModeData& table = Holder()->modeDatas();
    EXPECT_EQ(FileValue("FirstEnterGame_ModeData"), "1");
    EXPECT_EQ(table.commonOil.nowOil, 60);
    EXPECT_EQ(table.commonOil.maxOil, 90);
    ModeItem* car = Holder()->GetModeData(ModeTypes::FreeMode1);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->unlock);
    EXPECT_TRUE(car->useOil);
    EXPECT_EQ(car->unlockStar, 5);
    EXPECT_EQ(car->oilData.nowOil, 70);
    EXPECT_EQ(car->oilData.oilUseTime, 12);
    EXPECT_EQ(car->oldPosition, Vector3(1, 2, 3));
    EXPECT_TRUE(car->haveEnteredFreeMode);
    // useCommonOil stays the table's own, row by row.
    EXPECT_TRUE(Holder()->GetModeData(ModeTypes::LevelMode)->useCommonOil);
    EXPECT_FALSE(car->useCommonOil);
    EXPECT_TRUE(Holder()->GetModeData(ModeTypes::FreeMode2)->useCommonOil);

    // A second load in the same run copies nothing: a change made since stands.
    Holder()->SetModeUnlock(ModeTypes::FreeMode1, false);
    DropHolder();
    EXPECT_FALSE(Holder()->GetModeData(ModeTypes::FreeMode1)->unlock);
    EXPECT_EQ(Holder()->GetModeData(ModeTypes::FreeMode1)->unlockStar, 36);  // the table's own
    EXPECT_EQ(Holder()->GetModeData(ModeTypes::FreeMode1)->oilData.nowOil, 70);  // saved at seeding
}

TEST_F(ModeTableTest, RegisteredHolderKeepsTheModeRulesAndSavesAnAutoUnlock) {
    UseAssets(kTable, kSeed);
    ModeInfo* modes = ModeInfo::GetSington();
    ASSERT_EQ(modes, Holder());
    PlayerPrefs::SetInt("ModeTypes", 7);
    EXPECT_EQ(modes->nowModeType(), ModeTypes::LevelMode);
    PlayerPrefs::DeleteKey("ModeTypes");
    modes->set_nowModeType(static_cast<ModeTypes>(5));
    EXPECT_EQ(static_cast<int>(modes->keptModeType()), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("ModeTypes"));
    modes->set_nowModeType(ModeTypes::FreeMode2);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeTypes"), 2);
    EXPECT_EQ(GameConfiguration::freeMode(), FreeModeClasee::Free_Plane);
    EXPECT_EQ(GameConfiguration::gameMode(), GameMode::Treasure_hunt);

    // The plane row's star price is 0 (after seeding): it unlocks itself, saved at once.
    log.Clear();
    EXPECT_TRUE(modes->UnlockFreeMode(ModeTypes::FreeMode2));
    EXPECT_TRUE(modes->GetModeData(ModeTypes::FreeMode2)->unlock);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeData_FreeMode2_unlock"), 1);
    const int first = log.IndexOf("0************0");
    const int unlocked = log.IndexOfContaining("FreeMode2 -> auto unlock ");
    ASSERT_GE(first, 0);
    EXPECT_GT(unlocked, first);
    // The car row has a price of 5 stars: it reports its flag, which only the unlock panel sets.
    Holder()->SetModeUnlock(ModeTypes::FreeMode1, false);
    EXPECT_FALSE(modes->UnlockFreeMode(ModeTypes::FreeMode1));
    EXPECT_TRUE(log.Has("0************5"));
    Holder()->SetModeUnlock(ModeTypes::FreeMode1, true);
    EXPECT_TRUE(modes->UnlockFreeMode(ModeTypes::FreeMode1));
}

TEST_F(ModeTableTest, UnlocksEntriesFuelAndPosesLastAcrossRuns) {
    UseAssets(nullptr, nullptr);  // the shipped table and seed
    testsupport::TempDir dir("parkrescue-modetable-profile");
    OpenProfile(dir.path());
    ModeInfoHolder* h = Holder();
    EXPECT_FALSE(h->GetModeData(ModeTypes::FreeMode1)->unlock);
    h->SetModeUnlock(ModeTypes::FreeMode1, true);
    EXPECT_EQ(FileValue("ModeData_FreeMode1_unlock"), "1");  // at once, not at quit
    h->SetHaveEnteredFreeMode(ModeTypes::FreeMode1, true);
    h->set_nowModeType(ModeTypes::FreeMode1);
    h->GetOilData()->nowOil = 42.5f;
    h->StoreCarPosition(Vector3(10, 0.5f, -3), Vector3(0, 270, 0));
    Restart();
    GameConfiguration::AgreeWithMode(ModeTypes::LevelMode);  // the statics of a fresh program
    h = Holder();
    EXPECT_EQ(GameConfiguration::gameMode(), GameMode::Treasure_hunt);  // the stored mode, at start-up
    const ModeItem* car = h->GetModeData(ModeTypes::FreeMode1);
    EXPECT_TRUE(car->unlock);
    EXPECT_TRUE(car->haveEnteredFreeMode);
    EXPECT_FALSE(h->GetModeData(ModeTypes::FreeMode2)->unlock);
    EXPECT_EQ(h->GetOilData()->nowOil, 42.5f);
    EXPECT_EQ(h->oldCarPosition(), Vector3(10, 0.5f, -3));
    EXPECT_EQ(h->oldCarAngle(), Vector3(0, 270, 0));
    EXPECT_EQ(Player()->FreeMode1(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HaveEnteredFreeMode"), 1);
}

TEST_F(ModeTableTest, FuelIsWrittenAtMostOnceASecondWhileItChanges) {
    UseAssets(nullptr, nullptr);
    ModeInfoHolder* h = Holder();
    h->set_nowModeType(ModeTypes::FreeMode1);
    OilData* oil = h->GetOilData();
    ASSERT_NE(oil, nullptr);
    const std::string key = "ModeData_FreeMode1_nowOil";
    float stored = PlayerPrefs::GetFloat(key, -1);
    int writes = 0;
    for (int frame = 0; frame < 180; ++frame) {  // 3 s of a ride burning fuel every frame
        oil->nowOil -= 0.1f;
        Frames(1);
        const float now = PlayerPrefs::GetFloat(key, -1);
        if (now != stored) ++writes;
        stored = now;
    }
    EXPECT_GE(writes, 2);
    EXPECT_LE(writes, 4);
    // A scene change writes what changed since, however soon after the last write.
    h->SaveOil();
    oil->nowOil = 33;
    SceneManager::SetBuildList({"Garage"});
    ASSERT_TRUE(SceneManager::LoadScene("Garage"));
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetFloat(key), 33);
    // The last value is written when the holder goes (quit), however soon after a write.
    oil->nowOil = 12;
    DropHolder();
    EXPECT_EQ(PlayerPrefs::GetFloat(key), 12);
}

TEST_F(ModeTableTest, SavedValuesOutOfRangeAreClampedOrIgnored) {
    UseAssets(kTable, kSeed);
    PlayerPrefs::SetInt("FirstEnterGame_ModeData", 1);  // a later run: the table as it is
    PlayerPrefs::SetFloat("ModeData_commonOil_nowOil", -5);
    PlayerPrefs::SetFloat("ModeData_FreeMode1_nowOil", 500);
    PlayerPrefs::SetFloat("ModeData_FreeMode2_maxOil", -1);
    PlayerPrefs::SetInt("ModeData_FreeMode1_unlock", 7);
    PlayerPrefs::SetString("ModeData_FreeMode1_oldPosition", "1 2 nan");
    PlayerPrefs::SetString("ModeData_FreeMode2_oldAngle", "4 5");
    ModeInfoHolder* h = Holder();
    EXPECT_EQ(h->modeDatas().commonOil.nowOil, 0);
    EXPECT_EQ(h->GetModeData(ModeTypes::FreeMode1)->oilData.nowOil, 100);  // clamped to the tank
    EXPECT_EQ(h->GetModeData(ModeTypes::FreeMode2)->oilData.maxOil, 100);
    EXPECT_FALSE(h->GetModeData(ModeTypes::FreeMode1)->unlock);
    EXPECT_EQ(h->GetModeData(ModeTypes::FreeMode1)->oldPosition, Vector3(0, 0, 0));
    EXPECT_EQ(h->GetModeData(ModeTypes::FreeMode2)->oldAngle, Vector3(0, 0, 0));
    for (const char* part : {"ModeData_commonOil_nowOil", "ModeData_FreeMode1_nowOil", "ModeData_FreeMode2_maxOil",
                             "ModeData_FreeMode1_unlock", "ModeData_FreeMode1_oldPosition", "ModeData_FreeMode2_oldAngle"})
        EXPECT_TRUE(log.HasContaining(part)) << part;
}

TEST_F(ModeTableTest, BrokenOrMissingTableFallsBackToTheBuiltInRowsUnderTheSavedValues) {
    struct Case {
        const char* name;
        const char* table;
        const char* error;
    };
    const Case cases[] = {{"broken", "{\"modes\": [", "is not valid JSON"},
                          {"not a table", "[1, 2]", "must be an object"},
                          {"no rows", "{\"modes\": [{\"ModeTye\": \"Boat\"}]}", "has no usable rows"},
                          {"missing", nullptr, "Mode table not found: Privite/ModeData"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropHolder();
        testsupport::TempAssetRoot root("parkrescue-modetable-bad");
        if (c.table) root.Write("Privite/ModeData.json", c.table);
        root.UseAlone();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("FirstEnterGame_ModeData", 1);
        PlayerPrefs::SetInt("ModeData_FreeMode2_unlock", 1);
        log.Clear();
        ModeInfoHolder* h = Holder();
        ASSERT_EQ(h->GetModeData(ModeTypes::LevelMode) != nullptr, true);
        EXPECT_TRUE(log.HasContaining(c.error));
        EXPECT_TRUE(log.Has("Using the built-in mode table (career unlocked, free rides locked)"));
        EXPECT_TRUE(h->GetModeData(ModeTypes::LevelMode)->unlock);
        EXPECT_FALSE(h->GetModeData(ModeTypes::FreeMode1)->unlock);
        EXPECT_TRUE(h->GetModeData(ModeTypes::FreeMode1)->useOil);
        EXPECT_TRUE(h->GetModeData(ModeTypes::FreeMode2)->unlock);  // the saved value still applies
    }
    DropHolder();
}

TEST_F(ModeTableTest, PlayerRecordFollowsFreeRideUnlocksAndTheFirstEntry) {
    UseAssets(nullptr, nullptr);
    ModeInfoHolder* h = Holder();
    EXPECT_FALSE(GameConfiguration::GetModeUnlockState());
    h->SetModeUnlock(ModeTypes::FreeMode1, true);
    EXPECT_EQ(Player()->FreeMode1(), 1);
    EXPECT_EQ(Player()->FreeMode2(), 0);
    EXPECT_EQ(Player()->ModeUnlock(), 0);
    EXPECT_FALSE(GameConfiguration::GetModeUnlockState());
    h->SetModeUnlock(ModeTypes::FreeMode2, true);
    EXPECT_EQ(Player()->FreeMode2(), 1);
    EXPECT_EQ(Player()->ModeUnlock(), 1);
    EXPECT_TRUE(GameConfiguration::GetModeUnlockState());

    // Entering the career is no free-ride entry; the first free ride writes the level map's key.
    h->SetHaveEnteredFreeMode(ModeTypes::LevelMode, true);
    EXPECT_FALSE(PlayerPrefs::HasKey("HaveEnteredFreeMode"));
    h->SetHaveEnteredFreeMode(ModeTypes::FreeMode2, true);
    EXPECT_EQ(PlayerPrefs::GetInt("HaveEnteredFreeMode"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeData_FreeMode2_haveEnteredFreeMode"), 1);
}

TEST_F(ModeTableTest, FreeModeLockInfoShowsThePriceOrTheTipUntilTheFirstEntry) {
    UseAssets(kTable, kSeed);
    PlayerPrefs::SetInt("FirstEnterGame_ModeData", 1);  // the table as it is: the plane ride costs 0 stars
    struct Case {
        ModeTypes mode;
        bool entered;
        bool tip, stars;
        const char* price;
    };
    const Case cases[] = {{ModeTypes::FreeMode1, false, false, true, "36"},
                          {ModeTypes::FreeMode2, false, true, false, "0"},
                          {ModeTypes::FreeMode2, true, false, false, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeInfo::ModeTypeName(c.mode) + (c.entered ? " entered" : ""));
        Holder()->SetHaveEnteredFreeMode(c.mode, c.entered);
        GameObject* go = GameObject::Create("LockInfo");
        auto* info = go->AddComponent<FreeModeLockInfo>();
        info->modeType = c.mode;
        info->UnlockTipObj = GameObject::Create("Tip");
        info->StarNumberShowObj = GameObject::Create("Stars");
        info->destStarNumber.emplace_back(GameObject::Create("Price")->AddComponent<Text>());
        info->nowStarNumber.emplace_back(GameObject::Create("Now")->AddComponent<Text>());
        auto* star = GameObject::Create("Star")->AddComponent<FreeModelStar>();
        star->nowStars = GameObject::Create("StarText")->AddComponent<Text>();
        Frames(1);
        EXPECT_EQ(info->UnlockTipObj->activeSelf(), c.tip);
        EXPECT_EQ(info->StarNumberShowObj->activeSelf(), c.stars);
        EXPECT_EQ(info->destStarNumber[0]->text(), c.price);
        EXPECT_EQ(info->nowStarNumber[0]->text(), "0");
        EXPECT_EQ(star->nowStars->text(), "0");
        // FreeModelock: locked while there is a star price; else the key is cleared once.
        PlayerPrefs::DeleteKey("FreeModeLock");
        EXPECT_EQ(info->FreeModelock(), c.mode == ModeTypes::FreeMode1);
        EXPECT_EQ(PlayerPrefs::GetInt("FreeModeLock", 1), c.mode == ModeTypes::FreeMode1 ? 1 : 0);
    }
}

TEST_F(ModeTableTest, ASeedShorterThanTheTableSeedsOnlyItsOwnRows) {
    UseAssets(kTable, R"({"modes": [{"ModeTye": "LevelMode", "unlock": true, "unlockStar": 3}]})");
    ModeInfoHolder* h = Holder();
    EXPECT_EQ(h->GetModeData(ModeTypes::LevelMode)->unlockStar, 3);
    EXPECT_EQ(h->GetModeData(ModeTypes::FreeMode1)->unlockStar, 36);  // the table's own rows stay
    EXPECT_EQ(h->GetModeData(ModeTypes::FreeMode2)->unlockStar, 0);
    EXPECT_EQ(h->modeDatas().commonOil.nowOil, 100);  // the seed's tank: its defaults
}
