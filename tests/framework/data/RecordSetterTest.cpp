// Field setters: an unchanged value writes nothing, a new one goes to the preference store at
// once under "<key>_<field>" in the field type's stored form.
#include <functional>
#include <string>
#include <vector>

#include "framework/data/GDECarData.h"
#include "framework/data/GDEItemData.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/data/GDEUserDataData.h"
#include "tests/framework/data/RecordStoreFixture.h"

using engine::PlayerPrefs;

namespace {

// Looks up a record that the test expects to exist. It uses EXPECT because an ASSERT cannot stand
// in a function that returns a value. After a miss it still returns an empty record, so the caller
// does not meet a null pointer.
template <class T>
std::shared_ptr<T> Lookup(const std::string& key) {
    std::shared_ptr<T> record;
    EXPECT_TRUE(GDEDataExtensions::TryGetCustom<T>(key, record)) << key;
    return record;
}

// One row per field type. The functions act on records held by the test and must run in the order
// unchanged, new, stored, as the later ones rely on the effects of the earlier.
struct SetterCase {
    const char* name;
    std::string preferenceKey;
    std::function<void()> setUnchanged;  // sets the value the record already has
    std::function<void()> setNew;
    std::function<void()> expectStored;  // checks the stored form of the new value
};

}  // namespace

class RecordSetterTest : public RecordStoreFixture {};

TEST_F(RecordSetterTest, UnchangedValueWritesNothingAndNewValueIsStoredAtOnce) {
    auto user = Lookup<GDEUserDataData>("UserData");
    auto level = Lookup<GDELevelDataData>("level3");
    auto car = Lookup<GDECarData>("car1");
    auto item = Lookup<GDEItemData>("car1_Paint2");
    auto otherPaint1 = Lookup<GDEItemData>("car1_Paint1");  // same key as car->nowpaint(), another object

    // Each row needs a new value that differs from the default, which is why the true case starts
    // from a locked level and the false case from the unlocked car1. The fallbacks -1 and "?" are
    // values no row stores, so a missing entry cannot pass as a stored one.
    const std::vector<SetterCase> cases = {
        {"int", "UserData_money", [&] { user->set_money(user->money()); }, [&] { user->set_money(2500); },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("UserData_money", -1), 2500); }},
        {"float", "level3_Time", [&] { level->set_Time(level->Time()); }, [&] { level->set_Time(77.25f); },
         [] { EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("level3_Time", -1), 77.25f); }},
        {"bool true", "level3_isunlcok", [&] { level->set_isunlcok(false); }, [&] { level->set_isunlcok(true); },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("level3_isunlcok", -1), 1); }},
        {"bool false", "car1_isunlcok", [&] { car->set_isunlcok(true); }, [&] { car->set_isunlcok(false); },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("car1_isunlcok", -1), 0); }},
        {"text", "UserData_nowCar", [&] { user->set_nowCar(std::string("car1")); },
         [&] { user->set_nowCar(std::string("car5")); },
         [] { EXPECT_EQ(PlayerPrefs::GetString("UserData_nowCar", "?"), "car5"); }},
        {"colour", "car1_Paint2_paintcolor", [&] { item->set_paintcolor(item->paintcolor()); },
         [&] { item->set_paintcolor(GDEColor{0.25f, 0.5f, 1, 1}); },
         [] { EXPECT_EQ(PlayerPrefs::GetString("car1_Paint2_paintcolor", "?"), "0.25,0.5,1,1"); }},
        // References compare by identity: the same object writes nothing, another object with
        // the same key is a change.
        {"reference", "car1_nowpaint", [&] { car->set_nowpaint(car->nowpaint()); },
         [&] { car->set_nowpaint(otherPaint1); },
         [] { EXPECT_EQ(PlayerPrefs::GetString("car1_nowpaint", "?"), "car1_Paint1"); }},
        {"list", "car1_wheel_list", [&] { car->set_wheel_list(car->wheel_list()); },
         [&] { car->set_wheel_list({otherPaint1}); },
         [] { EXPECT_EQ(PlayerPrefs::GetString("car1_wheel_list", "?"), "car1_Paint1"); }},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUnchanged();
        // Must come before the new value is set. Each row has its own preference key, so an
        // earlier row cannot have created this one.
        EXPECT_FALSE(PlayerPrefs::HasKey(c.preferenceKey));
        c.setNew();
        EXPECT_TRUE(PlayerPrefs::HasKey(c.preferenceKey));
        c.expectStored();
    }
    // Nothing in the table may log, not even the list row, which puts a paint into the wheel list:
    // setters do not check the kind of item.
    EXPECT_EQ(log_.Lines().size(), 0u) << log_.Texts().front();
}

TEST_F(RecordSetterTest, LookupsThemselvesWriteNothing) {
    // Looking up every car also resolves its fitted items and both lists, so this covers nested
    // records too.
    for (auto& car : GDEDataExtensions::GetDataList<GDECarData>()) ASSERT_FALSE(car->Key().empty());
    // Samples a reference, a flag, a field of a nested item, a list and a number. A stored copy of
    // a default would hide later changes to the defaults.
    for (const char* key : {"car1_nowpaint", "car1_isunlcok", "car1_Paint1_isunlcok", "car1_paint_list", "car1_speed"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(RecordSetterTest, StoredBooleanIsTrueOnlyForExactlyOne) {
    struct Case {
        const char* key;  // level1 defaults to unlocked, level2 to locked
        int stored;
        bool expected;
    };
    // The level1 rows with 2 and -1 matter most: the default is unlocked, yet the result is false.
    // An odd stored number therefore counts as false and does not bring back the default.
    const Case cases[] = {{"level1", 1, true},  {"level1", 0, false}, {"level1", 2, false}, {"level1", -1, false},
                          {"level2", 1, true},  {"level2", 2, false}, {"level2", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored " + std::to_string(c.stored));
        // Overwrites what the previous row stored for the same level, and the fresh lookup below
        // then reads it.
        PlayerPrefs::SetInt(std::string(c.key) + "_isunlcok", c.stored);
        EXPECT_EQ(Lookup<GDELevelDataData>(c.key)->isunlcok(), c.expected);
    }
}

TEST_F(RecordSetterTest, SetValuesOverlayDefaultsInLaterLookups) {
    auto user = Lookup<GDEUserDataData>("UserData");
    user->set_money(123);
    user->set_nowPlane(std::string("plane4"));
    auto level = Lookup<GDELevelDataData>("level7");
    level->set_g2st(12.5f);
    // Saved values are laid over the defaults when a record is built, so the check needs a new
    // lookup and not the object that was just changed.
    auto again = Lookup<GDEUserDataData>("UserData");
    EXPECT_EQ(again->money(), 123);
    EXPECT_EQ(again->nowPlane(), "plane4");
    EXPECT_EQ(again->nowCar(), "car1");  // untouched fields keep their defaults
    EXPECT_FLOAT_EQ(Lookup<GDELevelDataData>("level7")->g2st(), 12.5f);
}

TEST_F(RecordSetterTest, FittedPaintIsSavedAsKeyAndReadBackWithItsOwnSavedState) {
    auto car = Lookup<GDECarData>("car1");
    auto paint3 = Lookup<GDEItemData>("car1_Paint3");
    ASSERT_FALSE(paint3->isunlcok());
    paint3->set_isunlcok(true);
    // Saves nothing but the paint's key. The unlocked state was stored by the line before under
    // the paint's own key, so the two entries are independent.
    car->set_nowpaint(paint3);
    EXPECT_EQ(PlayerPrefs::GetString("car1_nowpaint", "?"), "car1_Paint3");
    EXPECT_EQ(car->nowpaint(), paint3);

    auto later = Lookup<GDECarData>("car1");
    ASSERT_TRUE(later->nowpaint());
    EXPECT_EQ(later->nowpaint()->Key(), "car1_Paint3");
    // The default is locked, so this can only come from the paint's own saved entry, read while
    // the car was being built.
    EXPECT_TRUE(later->nowpaint()->isunlcok());
    EXPECT_NE(later->nowpaint(), paint3);  // a fresh lookup, not the object that was set
    // Changing the fitted paint leaves the temporary one alone; each reference has its own entry.
    EXPECT_EQ(later->temppaint()->Key(), "car1_Paint1");
    EXPECT_EQ(later->nowwheel()->Key(), "car1_Wheel1");
}

TEST_F(RecordSetterTest, SavedReferenceToUnknownKeyGivesEmptyRecordNotNothing) {
    PlayerPrefs::SetString("car2_nowwheel", "car2_Wheel9");
    auto car = Lookup<GDECarData>("car2");
    // Callers can use the reference without a null check but have to test for an empty key. An
    // empty saved text behaves differently: it keeps the default item.
    ASSERT_TRUE(car->nowwheel());
    EXPECT_TRUE(GDEDataExtensions::IsNullOrEmpty(car->nowwheel()));
    EXPECT_TRUE(log_.Has("Null Item Of Target Key: (GDEItemData).(car2_Wheel9)"));
}

TEST_F(RecordSetterTest, SavedListAndColourReadBack) {
    auto car = Lookup<GDECarData>("plane2");
    auto w3 = Lookup<GDEItemData>("plane2_Wheel3");
    auto w1 = Lookup<GDEItemData>("plane2_Wheel1");
    // Two of five wheels in reverse order, so the check below shows that the saved list replaces
    // the default one and keeps its own order.
    car->set_wheel_list({w3, w1});
    auto item = Lookup<GDEItemData>("plane2_Paint4");
    // Four different components, so any two swapped on the way to text and back would show.
    item->set_paintcolor(GDEColor{0.1f, 0.2f, 0.3f, 0.4f});

    auto later = Lookup<GDECarData>("plane2");
    EXPECT_EQ(GDEDataExtensions::GetKeysList(later->wheel_list()), (std::vector<std::string>{"plane2_Wheel3", "plane2_Wheel1"}));
    EXPECT_EQ(Lookup<GDEItemData>("plane2_Paint4")->paintcolor(), (GDEColor{0.1f, 0.2f, 0.3f, 0.4f}));

    // An unreadable saved colour keeps the default.
    const GDEColor defaultColour = Lookup<GDEItemData>("plane2_Paint5")->paintcolor();
    // If the default were the empty colour, keeping it could not be told from falling back to an
    // empty value, and the last check would prove nothing.
    ASSERT_NE(defaultColour, GDEColor{});
    PlayerPrefs::SetString("plane2_Paint5_paintcolor", "red");
    EXPECT_EQ(Lookup<GDEItemData>("plane2_Paint5")->paintcolor(), defaultColour);
}
