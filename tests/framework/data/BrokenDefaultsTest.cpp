// Broken record defaults: the program carries on, with one "Error initializing!" when the file
// as a whole is unusable and a named error per bad record or field otherwise.
#include <optional>
#include <string>
#include <vector>

#include "framework/data/GDECarData.h"
#include "framework/data/GDEItemData.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/data/GDEUserDataData.h"
#include "tests/framework/data/RecordStoreFixture.h"

using Ext = GDEDataExtensions;

// Loads damaged default texts through UseDefaults, then looks records up through the data
// extensions and checks both the values and the log. A text that can't be used as a whole gives
// one general error and an empty store. In a usable text, bad records are skipped and bad fields
// stay at zero, empty or null while their neighbours load. The log counts matter as much as the
// values, because repeated lookups must not repeat an error.
class BrokenDefaultsTest : public RecordStoreFixture {};

TEST_F(BrokenDefaultsTest, UnusableFilesFailInitialisationOnceAndEverythingMissesSoftly) {
    const std::string& real = GeneratedDefaultsText();
    struct Case {
        const char* name;
        // No value stands for a resource that doesn't exist, which differs from one with empty
        // text.
        std::optional<std::string> text;
        bool unusable;
        size_t records;  // records the store holds afterwards
    };
    // The split is whether a records array can be read at all. An empty array, or one holding only
    // bad entries, is still usable and gives no general error, just no records.
    const std::vector<Case> cases = {
        {"missing resource", std::nullopt, true, 0},
        {"empty text", "", true, 0},
        {"truncated", real.substr(0, real.size() / 2), true, 0},
        {"cut before the last brace", real.substr(0, real.rfind('}')), true, 0},
        {"not an object", "[1, 2, 3]", true, 0},
        {"a number", "42", true, 0},
        {"no records", R"({"recs": []})", true, 0},
        {"records not an array", R"({"records": {"UserData": {}}})", true, 0},
        {"records a text", R"({"records": "UserData"})", true, 0},
        {"invalid UTF-8", "{\"records\": [{\"key\": \"\xff\xfe\", \"schema\": \"Item\"}]}", true, 0},
        {"nested too deep", std::string(100000, '[') + std::string(100000, ']'), true, 0},
        {"empty records", R"({"records": []})", false, 0},
        {"entries that are not records", R"({"records": [1, "UserData", null, [], {"key": "x"}]})", false, 0},
        {"one good record among bad ones",
         R"({"records": [{"key": "", "schema": "Item"}, {"schema": "Item"}, {"key": 5, "schema": "Item"},
                         {"key": "a", "schema": "Item", "fields": [1]}, {"key": "b", "schema": "Item"}]})",
         false, 1},
        {"duplicate key keeps the first",
         R"({"records": [{"key": "a", "schema": "Item", "fields": {"money": 1}},
                         {"key": "a", "schema": "Item", "fields": {"money": 2}}]})",
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDefaults(c.text);
        std::shared_ptr<GDEUserDataData> user;
        Ext::TryGetCustom<GDEUserDataData>("UserData", user);
        // The lookup hands back an object even when the record is missing, so callers can read it
        // without a null check.
        ASSERT_TRUE(user);
        // These extra lookups are there for the count below: an unusable file must log its error
        // once, not once per call.
        Ext::GetDataList<GDECarData>();
        Ext::ExistKey("level1");
        EXPECT_EQ(log_.Count("Error initializing!"), c.unusable ? 1 : 0);
        EXPECT_EQ(Ext::GetDataDictionary().size(), c.records);
        if (c.records == 0) {
            // A missing record is told apart by IsNullOrEmpty, not by a null pointer.
            EXPECT_TRUE(Ext::IsNullOrEmpty(user));
            EXPECT_TRUE(Ext::GetKeysList<GDELevelDataData>().empty());
        }
    }
    // The table only counts records, so the duplicate case is loaded again to see which of the two
    // values was kept.
    UseDefaults(R"({"records": [{"key": "a", "schema": "Item", "fields": {"money": 1}},
                                {"key": "a", "schema": "Item", "fields": {"money": 2}}]})");
    EXPECT_EQ(Ext::TryGetCustom<GDEItemData>("a")->money(), 1);
    EXPECT_EQ(Ext::GetKeysList("Item"), std::vector<std::string>{"a"});
}

TEST_F(BrokenDefaultsTest, FieldOfWrongTypeIsNamedOnceAndLeftAtZero) {
    UseDefaults(R"({"records": [
        {"key": "UserData", "schema": "UserData",
         "fields": {"money": "lots", "nowlevel": 3, "totalStars": 2.5, "FreeMode1": 3000000000,
                    "FreeMode2": -7, "nowCar": 5, "nowPlane": "plane2"}},
        {"key": "level1", "schema": "LevelData",
         "fields": {"isunlcok": 1, "Time": "90", "g1st": 1e300, "g2st": 12, "mission1": null}},
        {"key": "car1", "schema": "Car",
         "fields": {"nowpaint": 7, "nowwheel": "car1_Wheel1", "paint_list": ["car1_Wheel1", 3],
                    "wheel_list": ["car1_Wheel1", "nope"], "unlockType": ["Coin"]}},
        {"key": "car1_Wheel1", "schema": "Item", "fields": {"paintcolor": [1, 0.5], "money": 40}},
        {"key": "car1_Wheel2", "schema": "Item", "fields": {"paintcolor": [1, 0.5, 0.25]}}
    ]})");
    auto user = Ext::TryGetCustom<GDEUserDataData>("UserData");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->money(), 0);
    EXPECT_EQ(user->nowlevel(), 3);
    // 2.5 is not rounded or cut to 2; a fraction in an integer field is rejected.
    EXPECT_EQ(user->totalStars(), 0);
    // 3000000000 is above 2147483647, the largest 32-bit signed integer, so it is refused and not
    // wrapped to a negative number.
    EXPECT_EQ(user->FreeMode1(), 0);
    EXPECT_EQ(user->FreeMode2(), -7);
    EXPECT_EQ(user->nowCar(), "");
    EXPECT_EQ(user->nowPlane(), "plane2");

    auto level = Ext::TryGetCustom<GDELevelDataData>("level1");
    ASSERT_TRUE(level);
    // The number 1 is not taken as true.
    EXPECT_FALSE(level->isunlcok());
    EXPECT_EQ(level->Time(), 0.0f);
    // 1e300 is a valid number but far beyond the float range of about 3.4e38, so it is left at
    // zero and not turned into infinity.
    EXPECT_EQ(level->g1st(), 0.0f);
    EXPECT_EQ(level->g2st(), 12.0f);  // an integer is a fine number
    // An explicit null counts as a wrong type and is logged, as the table below shows.
    EXPECT_EQ(level->mission1(), "");

    auto car = Ext::TryGetCustom<GDECarData>("car1");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->nowpaint(), nullptr);
    // The car names this item before the item's own record appears in the text, so references
    // don't depend on record order.
    ASSERT_TRUE(car->nowwheel());
    EXPECT_EQ(car->nowwheel()->money(), 40);
    // One element of the wrong type rejects the whole list, including the valid key before it.
    EXPECT_TRUE(car->paint_list().empty());
    // An unknown key has the right type, so only that entry is dropped and the rest of the list
    // stays.
    EXPECT_EQ(Ext::GetKeysList(car->wheel_list()), std::vector<std::string>{"car1_Wheel1"});  // the miss is left out
    EXPECT_EQ(car->unlockType(), nullptr);

    auto wheel2 = Ext::TryGetCustom<GDEItemData>("car1_Wheel2");
    // Three numbers are enough for a colour, while the two given for car1_Wheel1 are reported as
    // an error.
    EXPECT_EQ(wheel2->paintcolor(), (GDEColor{1, 0.5f, 0.25f, 1}));  // alpha defaults to opaque

    const struct {
        const char* key;
        const char* field;
    } named[] = {{"UserData", "money"}, {"UserData", "totalStars"}, {"UserData", "FreeMode1"}, {"UserData", "nowCar"},
                 {"level1", "isunlcok"}, {"level1", "Time"},        {"level1", "g1st"},       {"level1", "mission1"},
                 {"car1", "nowpaint"},   {"car1", "paint_list"},    {"car1", "unlockType"},   {"car1_Wheel1", "paintcolor"}};
    for (const auto& n : named) {
        // The quotes around both names keep a match from also counting longer names that begin the
        // same way.
        const std::string part = std::string("\"") + n.key + "\" field \"" + n.field + "\"";
        EXPECT_EQ(log_.CountContaining(part), 1) << part;
    }
    // Each names the defaults file too.
    EXPECT_EQ(log_.Count("Record defaults \"gde_data\": record \"UserData\" field \"money\" should be an integer; it "
                         "is left at zero"),
              1);
    // A good integer and a list with an unknown key must not be reported as wrong fields.
    EXPECT_EQ(log_.CountContaining("\"UserData\" field \"nowlevel\""), 0);
    EXPECT_EQ(log_.CountContaining("\"car1\" field \"wheel_list\""), 0);

    // Logged once per load, not once per lookup.
    Ext::TryGetCustom<GDEUserDataData>("UserData");
    EXPECT_EQ(log_.CountContaining("\"UserData\" field \"money\""), 1);
    // Bad fields alone don't make the file unusable, so the general error stays away.
    EXPECT_EQ(log_.Count("Error initializing!"), 0);
}
