// The generated defaults give a sound starting state and a sensible game.
#include <set>
#include <string>

#include <fmt/format.h>

#include "framework/data/GDECarData.h"
#include "engine/core/FieldCodec.h"
#include "framework/data/GDEItemData.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/data/GDEStuntDataData.h"
#include "framework/data/GDEUnlockTypeData.h"
#include "framework/data/GDEUserDataData.h"
#include "tests/framework/data/RecordStoreFixture.h"

using Ext = GDEDataExtensions;

class GeneratedRecordsTest : public RecordStoreFixture {};

TEST_F(GeneratedRecordsTest, DocumentListsRecordsInTheFixedOrder) {
    const auto doc = nlohmann::json::parse(GeneratedDefaultsText());
    const auto& records = doc.at("records");
    std::vector<std::string> keys;
    // at() throws when a record has no key, so a malformed document fails here and not in the
    // comparison below.
    for (const auto& r : records) keys.push_back(r.at("key").get<std::string>());

    // Built in document order: 1 user, 40 levels, 16 vehicles, 160 items, 13 stunts and 4 unlock
    // kinds, 234 records in all. A change to the generator's order or counts has to be repeated
    // here.
    std::vector<std::string> expected = {"UserData"};
    for (int n = 1; n <= 40; ++n) expected.push_back(fmt::format("level{}", n));
    // Kept as a separate list because the names serve twice: as records of their own and then as
    // prefixes of the item keys.
    std::vector<std::string> vehicles;
    for (const char* kind : {"car", "plane"})
        for (int n = 1; n <= 8; ++n) vehicles.push_back(fmt::format("{}{}", kind, n));
    expected.insert(expected.end(), vehicles.begin(), vehicles.end());
    // Items are grouped by vehicle and then by kind, so car1_Paint5 is followed by car1_Wheel1,
    // and car1_Wheel5 by car2_Paint1.
    for (const auto& v : vehicles)
        for (const char* item : {"Paint", "Wheel"})
            for (int n = 1; n <= 5; ++n) expected.push_back(fmt::format("{}_{}{}", v, item, n));
    for (int n = 1; n <= 14; ++n)
        if (n != 13) expected.push_back(fmt::format("stunt{}", n));
    for (const char* u : {"Coin", "WatchAd", "CoinAndWatchAd", "Gift"}) expected.push_back(u);
    EXPECT_EQ(keys, expected);
    // The dictionary is indexed by key, so equal sizes mean that no record was lost on loading.
    EXPECT_EQ(Ext::GetDataDictionary().size(), expected.size());
}

TEST_F(GeneratedRecordsTest, PlayerStartsWithLevelOneAndTheFirstVehicles) {
    auto user = Ext::TryGetCustom<GDEUserDataData>("UserData");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->money(), 2000);
    EXPECT_EQ(user->nowlevel(), 1);
    EXPECT_EQ(user->nowCar(), "car1");
    EXPECT_EQ(user->nowPlane(), "plane1");
    EXPECT_EQ(user->totalStars(), 0);
    EXPECT_EQ(user->FreeMode1(), 0);
    EXPECT_EQ(user->FreeMode2(), 0);
    // Follows the key held in the user record, which proves that the text names a real vehicle.
    // Planes are looked up as GDECarData too, since both kinds share the schema "Car".
    EXPECT_EQ(Ext::TryGetCustom<GDECarData>(user->nowCar())->isunlcok(), true);
    EXPECT_EQ(Ext::TryGetCustom<GDECarData>(user->nowPlane())->isunlcok(), true);

    const auto levels = Ext::GetDataList<GDELevelDataData>();
    ASSERT_EQ(levels.size(), 40u);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]->Key());
        // The list keeps the order of the defaults, so index 0 is level1.
        EXPECT_EQ(levels[i]->isunlcok(), i == 0);
        EXPECT_EQ(levels[i]->nowStars(), 0);
        EXPECT_FALSE(levels[i]->isCompleted());
    }
    for (const auto& car : Ext::GetDataList<GDECarData>()) {
        SCOPED_TRACE(car->Key());
        EXPECT_EQ(car->isunlcok(), car->Key() == "car1" || car->Key() == "plane1");
        EXPECT_EQ(car->nowLevel(), 0);
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log_.Texts().empty()) << log_.Texts().front();
}

TEST_F(GeneratedRecordsTest, LevelsHaveOrderedThresholdsAndARisingCurve) {
    const auto levels = Ext::GetDataList<GDELevelDataData>();
    ASSERT_EQ(levels.size(), 40u);
    std::set<std::string> missions;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& l = *levels[i];
        SCOPED_TRACE(l.Key());
        EXPECT_GT(l.g1st(), 0.0f);
        // Together with the neighbouring checks this gives the chain 0 < g1st < g2st < g3st <
        // Time, so all three thresholds fall within the level's time.
        EXPECT_LT(l.g1st(), l.g2st());
        EXPECT_LT(l.g2st(), l.g3st());
        EXPECT_LT(l.g3st(), l.Time());
        EXPECT_GE(l.weather(), 0);
        EXPECT_LE(l.weather(), 4);
        EXPECT_GT(l.money(), 0);
        EXPECT_GT(l.itemmoney(), 0.0f);
        EXPECT_GE(l.mission1().size(), 20u);
        // A set drops duplicates, so its size after the loop tells whether two levels share a
        // text.
        missions.insert(l.mission1());
        // The first level has no predecessor. Neighbours may pay the same, but a later level may
        // never pay less.
        if (i > 0) {
            EXPECT_GE(l.money(), levels[i - 1]->money());
            EXPECT_GE(l.itemmoney(), levels[i - 1]->itemmoney());
        }
    }
    EXPECT_EQ(missions.size(), 40u);  // every level tells its own story
    // Compares just the two ends, so a level in between may be shorter than the one before it.
    EXPECT_GT(levels.back()->Time(), levels.front()->Time());
    // Later levels leave less slack: the third star needs a smaller share of the clock left.
    EXPECT_LT(levels.back()->g3st() / levels.back()->Time(), levels.front()->g3st() / levels.front()->Time());
}

TEST_F(GeneratedRecordsTest, EveryVehicleOwnsAndFitsItsFirstPaintAndWheel) {
    const auto vehicles = Ext::GetDataList<GDECarData>();
    ASSERT_EQ(vehicles.size(), 16u);
    std::set<int> indices;
    int items = 0;
    for (const auto& v : vehicles) {
        const std::string& k = v->Key();
        SCOPED_TRACE(k);
        indices.insert(v->Index());
        // Asserted and not merely expected, because the loop below indexes both lists up to
        // element 4.
        ASSERT_EQ(v->paint_list().size(), 5u);
        ASSERT_EQ(v->wheel_list().size(), 5u);
        for (int n = 1; n <= 5; ++n) {
            // List positions start at 0 and item numbers at 1, so element 0 must be the vehicle's
            // Paint1.
            const auto& paint = v->paint_list()[n - 1];
            const auto& wheel = v->wheel_list()[n - 1];
            EXPECT_EQ(paint->Key(), fmt::format("{}_Paint{}", k, n));
            EXPECT_EQ(wheel->Key(), fmt::format("{}_Wheel{}", k, n));
            for (const auto& item : {paint, wheel}) {
                EXPECT_EQ(item->isunlcok(), n == 1) << item->Key();
                // Both directions are checked: the first item must be free, and items 2 to 5 must
                // have a price.
                EXPECT_EQ(item->money() == 0, n == 1) << item->Key();
                EXPECT_EQ(item->resouce(), item->Key());
                EXPECT_FALSE(item->icon().empty());
                EXPECT_EQ(item->paintcolor().a, 1.0f);
                ++items;
            }
        }
        // The fitted and the temporary paint must both begin at the first one. Keys are compared,
        // as the references need not be the same object as the list element.
        for (const auto& fitted : {v->nowpaint(), v->temppaint()}) {
            ASSERT_TRUE(fitted);
            EXPECT_EQ(fitted->Key(), k + "_Paint1");
        }
        for (const auto& fitted : {v->nowwheel(), v->tempwheel()}) {
            ASSERT_TRUE(fitted);
            EXPECT_EQ(fitted->Key(), k + "_Wheel1");
        }
        ASSERT_TRUE(v->unlockType());
        EXPECT_FALSE(v->unlockType()->Key().empty());
        // The kind is found by its key but also carries its name as a field, and the two must
        // agree.
        EXPECT_EQ(v->unlockType()->TypeName(), v->unlockType()->Key());
        EXPECT_NE(v->unlockType()->Key(), "Gift");  // nothing grants a gift unlock
        EXPECT_FALSE(v->toshow().empty());
        EXPECT_FALSE(v->fullUpdatekey().empty());
        EXPECT_FALSE(v->playerName().empty());
        EXPECT_FALSE(v->comefrom().empty());
        EXPECT_FALSE(v->headimage().empty());
        EXPECT_GT(v->age(), 17);
        EXPECT_GT(v->upDateMoney(), 0);
        EXPECT_GT(v->speed(), 0.0f);
        EXPECT_GT(v->oil(), 0.0f);
        EXPECT_GE(v->scoreAd(), 1.0f);
        // The garage draws handling against 60 at the full upgrade level.
        EXPECT_LE(v->handl() + 5 * v->handlAdd(), 60.0f);
        // Only the two starting vehicles cost nothing; a zero price on any other vehicle fails as
        // well.
        EXPECT_EQ(v->money() == 0, k == "car1" || k == "plane1");
    }
    // 16 vehicles with 5 paints and 5 wheels each.
    EXPECT_EQ(items, 160);
    // Sixteen distinct values with 0 as the smallest and 15 as the largest can only be 0 to 15
    // without a gap. The set is sorted, so its ends are the minimum and maximum.
    EXPECT_EQ(indices.size(), 16u);
    EXPECT_EQ(*indices.begin(), 0);
    EXPECT_EQ(*indices.rbegin(), 15);
    // The loop saw 160 different item keys, so an equal total means that no item record stands
    // outside the vehicles' lists.
    EXPECT_EQ(Ext::GetKeysList<GDEItemData>().size(), 160u);
    EXPECT_TRUE(log_.Texts().empty()) << log_.Texts().front();  // every reference resolves
}

TEST_F(GeneratedRecordsTest, StuntsAndUnlockKinds) {
    // The numbering leaves out 13 on purpose in these checks: stunts run from 1 to 14, yet there
    // are 13 of them.
    EXPECT_FALSE(Ext::GetDataDictionary().count("stunt13"));
    const auto stunts = Ext::GetDataList<GDEStuntDataData>();
    ASSERT_EQ(stunts.size(), 13u);
    for (const auto& s : stunts) {
        SCOPED_TRACE(s->Key());
        EXPECT_FALSE(s->itemName().empty());
        EXPECT_FALSE(s->stuntName().empty());
        EXPECT_GE(s->needTrigger(), 1);
        EXPECT_GT(s->score(), 0);
    }
    for (const auto& u : Ext::GetDataList<GDEUnlockTypeData>()) EXPECT_EQ(u->TypeName(), u->Key());
}
