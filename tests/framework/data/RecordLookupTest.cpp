// Lookups, key lists, element search and the once-per-process initialisation.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Resources.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEItemData.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/data/GDEStuntDataData.h"
#include "framework/data/GDEUnlockTypeData.h"
#include "framework/data/GDEUserDataData.h"
#include "tests/framework/data/RecordStoreFixture.h"

using engine::PlayerPrefs;
using Ext = GDEDataExtensions;

class RecordLookupTest : public RecordStoreFixture {};

// A plain test without the fixture, as the name is worked out from text alone and needs no loaded
// store.
TEST(RecordSchemaName, FollowsTheClassNameRule) {
    struct Case {
        std::string_view className;
        std::string schema;
    };
    // The expected names drop a leading "GDE" and one trailing "Data". GDEUserDataData therefore
    // gives "UserData" and not "User", while GDEData leaves nothing.
    const Case cases[] = {
        {"GDEUserDataData", "UserData"}, {"GDELevelDataData", "LevelData"}, {"GDECarData", "Car"},
        {"GDEItemData", "Item"},         {"GDEStuntDataData", "StuntData"}, {"GDEUnlockTypeData", "UnlockType"},
        {"GameDataEditor.GDECarData", "Car"},  // only the part after the last "."
        {"GDEData", ""}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(IGDEData::SchemaNameFromClassName(c.className), c.schema) << c.className;
    EXPECT_EQ(Ext::SchemaName<GDEUserDataData>(), "UserData");
    EXPECT_EQ(Ext::SchemaName<GDEUnlockTypeData>(), "UnlockType");
    EXPECT_EQ(GDECarData().SchemaName(), "Car");
}

// Pins the state a record has without any data: zeros, empty texts and null references. A lookup
// that misses hands out an empty record of this kind instead of stale values.
TEST(RecordDefaults, RecordMadeWithoutArgumentsIsEmpty) {
    GDECarData car;
    EXPECT_TRUE(car.Key().empty());
    EXPECT_FALSE(car.isunlcok());
    EXPECT_EQ(car.money(), 0);
    EXPECT_EQ(car.speed(), 0.0f);
    EXPECT_TRUE(car.toshow().empty());
    EXPECT_EQ(car.nowpaint(), nullptr);
    EXPECT_TRUE(car.paint_list().empty());
    EXPECT_EQ(GDEItemData().paintcolor(), GDEColor{});
}

TEST_F(RecordLookupTest, TwoLookupsOfOneKeyAreIndependent) {
    auto a = Ext::TryGetCustom<GDELevelDataData>("level3");
    auto b = Ext::TryGetCustom<GDELevelDataData>("level3");
    ASSERT_TRUE(a && b);
    // Each lookup builds its own object. The set on a goes to the preferences, so a third lookup
    // sees 2 while b still holds 0.
    EXPECT_NE(a, b);
    a->set_nowStars(2);
    EXPECT_EQ(a->nowStars(), 2);
    EXPECT_EQ(b->nowStars(), 0);  // keeps its old value until looked up again
    EXPECT_EQ(Ext::TryGetCustom<GDELevelDataData>("level3")->nowStars(), 2);
}

TEST_F(RecordLookupTest, MissingKeyGivesEmptyRecordAndExactLogLine) {
    // Saves a value for a level that has no defaults, to show below that saved fields are read
    // even when the key turns out to be unknown.
    PlayerPrefs::SetInt("level41_nowStars", 3);
    std::shared_ptr<GDELevelDataData> record;
    // The form with an output argument returns false on a miss but still fills in a record, so
    // callers may use it without a null check. The short form used for car9 below returns null
    // instead.
    EXPECT_FALSE(Ext::TryGetCustom<GDELevelDataData>(fmt::format("level{}", 41), record));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->Key().empty());
    EXPECT_TRUE(Ext::IsNullOrEmpty(record));
    EXPECT_EQ(record->nowStars(), 3);  // the saved data was read before the key was dropped
    // The whole list is compared, so a second line for the same miss would fail as well.
    EXPECT_EQ(log_.Texts(), std::vector<std::string>{"Null Item Of Target Key: (GDELevelDataData).(level41)"});
    EXPECT_EQ(log_.Lines()[0].level, engine::LogLevel::Error);

    log_.Clear();
    EXPECT_EQ(Ext::TryGetCustom<GDECarData>("car9"), nullptr);
    EXPECT_TRUE(log_.Has("Null Item Of Target Key: (GDECarData).(car9)"));
}

// The key exists, but as a level. A lookup has to match the schema too, and its log line is the
// same as for an unknown key.
TEST_F(RecordLookupTest, KeyOfAnotherSchemaIsAMiss) {
    std::shared_ptr<GDECarData> car;
    EXPECT_FALSE(Ext::TryGetCustom<GDECarData>("level3", car));
    EXPECT_TRUE(Ext::IsNullOrEmpty(car));
    EXPECT_TRUE(log_.Has("Null Item Of Target Key: (GDECarData).(level3)"));
}

TEST_F(RecordLookupTest, ExistKeyLogsOnlyMisses) {
    EXPECT_TRUE(Ext::ExistKey("level40"));
    EXPECT_TRUE(log_.Texts().empty());
    EXPECT_FALSE(Ext::ExistKey("level41"));
    // This line carries no type name and has no space after the colon, unlike the one a record
    // lookup writes. The exact text matters, since other tests search for it.
    EXPECT_EQ(log_.Texts(), std::vector<std::string>{"Null Item Of Target Key:level41"});
}

TEST_F(RecordLookupTest, KeyListsFollowDefaultsOrder) {
    std::vector<std::string> levels;
    // The order is numeric because it follows the defaults; sorted by text, level10 would come
    // straight after level1.
    for (int n = 1; n <= 40; ++n) levels.push_back(fmt::format("level{}", n));
    EXPECT_EQ(Ext::GetKeysList<GDELevelDataData>(), levels);
    EXPECT_EQ(Ext::GetKeysList("LevelData"), levels);

    const auto cars = Ext::GetKeysList<GDECarData>();
    ASSERT_EQ(cars.size(), 16u);
    EXPECT_EQ(cars.front(), "car1");
    EXPECT_EQ(cars[7], "car8");
    // Indices 0 to 7 are the cars and 8 to 15 the planes, so a plane's position is its number plus
    // 7.
    EXPECT_EQ(cars[8], "plane1");
    EXPECT_EQ(cars.back(), "plane8");

    const auto items = Ext::GetKeysList<GDEItemData>();
    ASSERT_EQ(items.size(), 160u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 11),
              (std::vector<std::string>{"car1_Paint1", "car1_Paint2", "car1_Paint3", "car1_Paint4", "car1_Paint5",
                                        "car1_Wheel1", "car1_Wheel2", "car1_Wheel3", "car1_Wheel4", "car1_Wheel5",
                                        "car2_Paint1"}));
    EXPECT_EQ(items.back(), "plane8_Wheel5");

    const auto stunts = Ext::GetKeysList<GDEStuntDataData>();
    ASSERT_EQ(stunts.size(), 13u);
    // From here on position and number drift apart: with stunt13 absent, index 12 holds stunt14.
    // Code must not work out a stunt's key from its index.
    EXPECT_EQ(stunts[11], "stunt12");
    EXPECT_EQ(stunts[12], "stunt14");
    EXPECT_EQ(Ext::GetKeysList<GDEUnlockTypeData>(),
              (std::vector<std::string>{"Coin", "WatchAd", "CoinAndWatchAd", "Gift"}));
    EXPECT_EQ(Ext::GetKeysList<GDEUserDataData>(), std::vector<std::string>{"UserData"});
    // A schema nobody uses gives an empty list and not a failure.
    EXPECT_TRUE(Ext::GetKeysList("SceneData").empty());
}

TEST_F(RecordLookupTest, DataListsAreFreshRecordsInKeyOrderSkippingMisses) {
    const auto cars = Ext::GetDataList<GDECarData>();
    ASSERT_EQ(cars.size(), 16u);
    // Turning the records back into keys must give the same sequence, which shows that none was
    // skipped or moved.
    EXPECT_EQ(Ext::GetKeysList(cars), Ext::GetKeysList<GDECarData>());
    EXPECT_EQ(Ext::GetKeysList<GDEStuntDataData>(Ext::GetDataList<GDEStuntDataData>("StuntData")),
              Ext::GetKeysList("StuntData"));

    // The unknown key is logged and left out, so the result may be shorter than the request. The
    // others stay in the order asked for, not that of the defaults.
    const auto some = Ext::GetDataList<GDELevelDataData>(std::vector<std::string>{"level2", "level99", "level1"});
    EXPECT_EQ(Ext::GetKeysList(some), (std::vector<std::string>{"level2", "level1"}));
    EXPECT_TRUE(log_.Has("Null Item Of Target Key: (GDELevelDataData).(level99)"));
}

TEST_F(RecordLookupTest, GetElementIndexFindsKeysAndLogsHoles) {
    auto l1 = Ext::TryGetCustom<GDELevelDataData>("level1");
    auto l2 = Ext::TryGetCustom<GDELevelDataData>("level2");
    // Holds two kinds of hole: a null pointer at 1 and an empty record at 2. The search reports
    // both as null and goes on past them.
    const std::vector<std::shared_ptr<GDELevelDataData>> list = {l1, nullptr, std::make_shared<GDELevelDataData>(), l2};

    struct Case {
        const char* name;
        std::string key;
        int expected;
        std::vector<std::string> logs;
    };
    // The logs show how far each search went. level1 is found at 0 before any hole is reached,
    // level2 passes both, and an empty key is refused before the list is looked at.
    const std::vector<Case> cases = {
        {"first element, holes not reached", "level1", 0, {}},
        {"after two holes", "level2", 3, {"Error : list[1] is null!", "Error : list[2] is null!"}},
        {"absent", "level5", -1, {"Error : list[1] is null!", "Error : list[2] is null!"}},
        {"empty key", "", -1, {"Data Key is null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the exact comparison, as lines of the previous case would otherwise be
        // counted again.
        log_.Clear();
        EXPECT_EQ(Ext::GetElementIndex(list, c.key), c.expected);
        EXPECT_EQ(log_.Texts(), c.logs);
    }

    log_.Clear();
    // A null record and an empty one both amount to an empty key, so each gives -1 and the same
    // line.
    EXPECT_EQ(Ext::GetElementIndex(list, std::shared_ptr<GDELevelDataData>()), -1);
    EXPECT_EQ(Ext::GetElementIndex(list, std::make_shared<GDELevelDataData>()), -1);
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{"Data Key is null", "Data Key is null"}));
    EXPECT_EQ(Ext::GetElementIndex(list, Ext::TryGetCustom<GDELevelDataData>("level1")), 0);  // by key, not identity
}

TEST_F(RecordLookupTest, ListSearchReturnsTheListsOwnElement) {
    auto car = Ext::TryGetCustom<GDECarData>("car3");
    ASSERT_TRUE(car);
    const auto& paints = car->paint_list();
    ASSERT_EQ(paints.size(), 5u);
    // Compares pointers: the search returns the list's element itself, so a change made through
    // the result is visible in the car's list.
    EXPECT_EQ(Ext::TryGetCustom(paints, std::string("car3_Paint4")), paints[3]);
    // The wheel exists in the store but not in this list, which shows that the search does not
    // fall back to a general lookup.
    EXPECT_EQ(Ext::TryGetCustom(paints, std::string("car3_Wheel4")), nullptr);
    std::shared_ptr<GDEItemData> found;
    EXPECT_TRUE(Ext::TryGetCustom(paints, std::string("car3_Paint1"), found));
    EXPECT_EQ(found, paints[0]);
    EXPECT_FALSE(Ext::TryGetCustom(paints, std::string("nope"), found));
    // A miss overwrites the earlier result with null. That differs from a lookup by key, which
    // fills in an empty record.
    EXPECT_EQ(found, nullptr);
}

TEST_F(RecordLookupTest, StoreInitialisesOncePerProcessEvenAfterFailure) {
    Ext::InitGDEDataManager();
    Ext::InitGDEDataManager();
    EXPECT_TRUE(Ext::ExistKey("UserData"));
    // Two explicit calls and one lookup have asked for the store, yet the source text was fetched
    // once.
    EXPECT_EQ(sourceCalls_, 1);

    // Supplies no defaults at all and starts the store and its counters afresh, so the figures
    // below belong to the failed start alone.
    UseDefaults(std::nullopt);
    for (int i = 0; i < 3; ++i) Ext::InitGDEDataManager();
    EXPECT_FALSE(Ext::ExistKey("UserData"));
    EXPECT_TRUE(Ext::GetDataDictionary().empty());
    // The failure is remembered: three calls and a lookup lead to one fetch and one error line,
    // with no new attempt each time.
    EXPECT_EQ(sourceCalls_, 1);
    EXPECT_EQ(log_.Count("Error initializing!"), 1);
}

TEST_F(RecordLookupTest, FirstLookupInitialisesTheStore) {
    // The fixture only prepares the source. The first lookup below is what loads it, so no caller
    // has to initialise the store beforehand.
    EXPECT_EQ(sourceCalls_, 0);
    EXPECT_EQ(Ext::TryGetCustom<GDEUserDataData>("UserData")->money(), 2000);
    EXPECT_EQ(sourceCalls_, 1);
}

// Without a test source the defaults come from the resource catalogue as "gde_data".
TEST_F(RecordLookupTest, ProductionPathReadsTheCatalogue) {
    GDEDataManager::SetTextSourceForTests({});
    // The store loads once per process, so it must be reset for the changed source to have any
    // effect.
    GDEDataExtensions::ResetForTests();
    const auto roots = engine::Resources::Roots();
    // The roots are directories, so the file name is cut off and the catalogue has to find the
    // file by its resource name.
    const std::filesystem::path generated = std::filesystem::path(PR_GENERATED_GDE_DATA).parent_path();
    engine::Resources::SetRoots({generated});
    EXPECT_TRUE(Ext::ExistKey("plane8_Wheel5"));
    EXPECT_EQ(log_.Count("Error initializing!"), 0);
    // The roots are shared by the whole process. The checks above do not stop the test when they
    // fail, so this line still runs.
    engine::Resources::SetRoots(roots);
}
