// Many damaged variants of the real defaults, plus damaged saved values: loading and using the
// store must never crash, and a whole-file failure is reported once.
#include <random>
#include <string>
#include <vector>

#include "framework/data/GDECarData.h"
#include "engine/core/FieldCodec.h"
#include "framework/data/GDEItemData.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/data/GDEStuntDataData.h"
#include "framework/data/GDEUnlockTypeData.h"
#include "framework/data/GDEUserDataData.h"
#include "tests/framework/data/RecordStoreFixture.h"

using engine::PlayerPrefs;
using Ext = GDEDataExtensions;

namespace {

// Returns 180 damaged texts: 60 cut short, then 120 with one to eight byte edits each. The input
// must not be empty, because size() - 1 would wrap round to a huge upper bound for the position
// draw.
std::vector<std::string> ByteVariants(const std::string& real, std::mt19937& rng) {
    std::vector<std::string> out;
    // Cuts at even steps of 1/61 of the text, so the complete text is never among the results.
    // With 6100 bytes the lengths run 100, 200, up to 6000.
    for (int i = 1; i <= 60; ++i) out.push_back(real.substr(0, real.size() * i / 61));
    using namespace std::string_literals;
    // The s suffix builds the string with its full length. Without it the constructor would stop
    // at the final zero byte and that byte would never be tried.
    const std::string alphabet = "{}[]\":,0123456789.-+eE tfnulrasx\\\x80\xff\0"s;
    std::uniform_int_distribution<size_t> pos(0, real.size() - 1);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 120; ++i) {
        std::string v = real;
        const int edits = 1 + i % 8;
        for (int e = 0; e < edits; ++e) {
            // The draw ranges over the original length, but earlier erases may have shortened v,
            // so the modulo brings the position back inside it.
            const size_t p = pos(rng) % v.size();
            // The kind of edit follows e, not chance: eight edits are always three overwrites,
            // three erases and two inserts, and a variant with one edit only overwrites.
            switch (e % 3) {
                case 0: v[p] = alphabet[pick(rng)]; break;
                // Removes one to five bytes, for example three at p = 7 (1 + 7 % 5). Near the end
                // erase simply stops at the last byte.
                case 1: v.erase(p, 1 + p % 5); break;
                default: v.insert(p, 1, alphabet[pick(rng)]); break;
            }
            // Keeps v non-empty, since the next round takes a modulo by its size.
            if (v.empty()) v = "{";
        }
        out.push_back(std::move(v));
    }
    return out;
}

// Returns 150 documents that are still well-formed JSON but wrong in content, so they get past the
// parser and test the handling of records. The input must itself parse and hold at least one
// record, or the parse throws or count - 1 wraps.
std::vector<std::string> StructuredVariants(const std::string& real, std::mt19937& rng) {
    const nlohmann::json original = nlohmann::json::parse(real);
    // The two values of three thousand million lie outside a 32-bit int. By the library's brace
    // rule {"a", "b"} becomes an array, while the nested pair becomes an object with the member
    // "key".
    const std::vector<nlohmann::json> oddValues = {
        nullptr, -1, 0, 1, 2, 3000000000LL, -3000000000LL, 1e300, -0.5, "", "car1_Paint1", "level3", "UserData",
        true, false, nlohmann::json::array(), nlohmann::json::object(), {"car1_Paint1", 5}, {"a", "b"},
        {1, 2, 3, 4, 5}, {{"key", "x"}}};
    const std::vector<std::string> schemas = {"UserData", "LevelData", "Car", "Item", "StuntData", "UnlockType", "", "X"};
    std::vector<std::string> out;
    const size_t count = original["records"].size();
    std::uniform_int_distribution<size_t> recordPick(0, count - 1);
    std::uniform_int_distribution<size_t> oddPick(0, oddValues.size() - 1);
    for (int i = 0; i < 150; ++i) {
        nlohmann::json doc = original;
        auto& records = doc["records"];
        // Gives one to six edits per document, as i % 6 is 0 to 5 and the bound is inclusive.
        for (int e = 0; e <= i % 6; ++e) {
            auto& r = records[recordPick(rng)];
            if (!r.is_object()) continue;  // already replaced by an odd value
            // May be the very record r refers to, in which case copying its key changes nothing.
            const auto& other = records[recordPick(rng)];
            // Successive edits take successive kinds: i = 2 makes three edits, which use cases 2,
            // 3 and 4. Remainders 5 and 6 both reach the default branch, so a single field is
            // damaged twice as often as the other kinds.
            switch ((i + e) % 7) {
                case 0:  // duplicate key
                    if (other.is_object() && other.contains("key")) r["key"] = other["key"];
                    break;
                case 1: r["schema"] = schemas[(i + e) % schemas.size()]; break;
                case 2: r.erase(e % 2 ? "key" : "fields"); break;
                case 3: r["fields"] = oddValues[oddPick(rng)]; break;
                case 4: r = oddValues[oddPick(rng)]; break;
                default: {
                    // If an earlier edit erased "fields", this access puts it back as null. The
                    // check below then leaves it that way, which is one more odd document.
                    auto& fields = r["fields"];
                    if (!fields.is_object() || fields.empty()) break;
                    auto it = fields.begin();
                    // Object iterators only step one at a time, hence advance. The modulo is valid
                    // because empty objects have already been left out.
                    std::advance(it, static_cast<long>(rng() % fields.size()));
                    it.value() = oddValues[oddPick(rng)];
                }
            }
        }
        out.push_back(doc.dump());
    }
    return out;
}

// Saved values of the wrong kind or pointing nowhere.
void SeedDamagedSavedData() {
    // A real key, but of a level record where an item is expected.
    PlayerPrefs::SetString("car1_nowpaint", "level3");
    PlayerPrefs::SetString("car1_nowwheel", "");
    // Mixes empty entries, a valid paint, an unknown key and a wheel of another car, to show which
    // of them a list keeps.
    PlayerPrefs::SetString("car2_paint_list", ",,car2_Paint2,,nope,car1_Wheel1,");
    PlayerPrefs::SetString("car3_Paint2_paintcolor", "1,2,three,4");
    PlayerPrefs::SetString("plane1_unlockType", "car1");
    PlayerPrefs::SetInt("level5_isunlcok", 77);
}

// Touches every part of the store the game uses.
void ExerciseStore() {
    // This form of the lookup returns null on a miss, which happens whenever the damage removed or
    // renamed the user record.
    auto user = Ext::TryGetCustom<GDEUserDataData>("UserData");
    if (user) user->set_money(user->money() + 1);
    for (auto& level : Ext::GetDataList<GDELevelDataData>()) level->set_nowStars(level->nowStars());
    for (auto& car : Ext::GetDataList<GDECarData>()) {
        Ext::GetElementIndex(car->paint_list(), car->nowpaint());
        Ext::TryGetCustom(car->wheel_list(), car->Key() + "_Wheel2");
        // Only null is ruled out here, so an empty record without a key can reach the setter as
        // well.
        if (car->nowpaint()) car->set_temppaint(car->nowpaint());
    }
    Ext::GetDataList<GDEItemData>();
    Ext::GetDataList<GDEStuntDataData>();
    Ext::GetDataList<GDEUnlockTypeData>();
    std::shared_ptr<GDECarData> car;
    Ext::TryGetCustom<GDECarData>("car1", car);
    Ext::ExistKey("level40");
    Ext::GetDataDictionary();
}

}  // namespace

class DefaultsFuzzTest : public RecordStoreFixture {
protected:
    void SetUp() override {
        RecordStoreFixture::SetUp();
        engine::Log::SetStderr(false);  // thousands of expected error lines
    }
    void TearDown() override {
        engine::Log::SetStderr(true);
        RecordStoreFixture::TearDown();
    }
};

TEST_F(DefaultsFuzzTest, DamagedDefaultsNeverCrashTheStore) {
    // The fixed seed repeats the same variants on each run with the same standard library, so the
    // traced index is enough to find a failing one again.
    std::mt19937 rng(20240611);
    const std::string& real = GeneratedDefaultsText();
    std::vector<std::string> variants = ByteVariants(real, rng);
    for (auto& v : StructuredVariants(real, rng)) variants.push_back(std::move(v));
    int failedLoads = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        // Each round writes preferences through the setters, and those would otherwise overlay the
        // next variant's defaults.
        PlayerPrefs::DeleteAll();
        if (i % 3 == 0) SeedDamagedSavedData();
        UseDefaults(variants[i]);
        ExerciseStore();
        const int errors = log_.Count("Error initializing!");
        // For this limit to hold over many rounds, the count has to begin again from zero with
        // each variant.
        ASSERT_LE(errors, 1);
        failedLoads += errors;
        if (errors == 1) {
            // A failed load must leave nothing behind, not the records read before the failure.
            ASSERT_TRUE(Ext::GetDataDictionary().empty());
        }
    }
    // The mutations reach both kinds of outcome.
    EXPECT_GT(failedLoads, 60);
    // There are 330 variants (60 + 120 + 150), so at least one damaged file must still load.
    EXPECT_LT(failedLoads, static_cast<int>(variants.size()));
}

TEST_F(DefaultsFuzzTest, DamagedSavedDataOverRealDefaults) {
    SeedDamagedSavedData();
    ExerciseStore();
    auto car1 = Ext::TryGetCustom<GDECarData>("car1");
    ASSERT_TRUE(car1);
    EXPECT_TRUE(Ext::IsNullOrEmpty(car1->nowpaint()));       // "level3" is no item
    EXPECT_EQ(car1->nowwheel()->Key(), "car1_Wheel1");       // an empty saved key keeps the default
    auto car2 = Ext::TryGetCustom<GDECarData>("car2");
    // Empty entries and the unknown key drop out. The wheel stays, because a list asks only for an
    // item record and not for a paint.
    EXPECT_EQ(Ext::GetKeysList(car2->paint_list()), (std::vector<std::string>{"car2_Paint2", "car1_Wheel1"}));
    // 77 is not 1, and any stored number other than 1 reads as false.
    EXPECT_FALSE(Ext::TryGetCustom<GDELevelDataData>("level5")->isunlcok());
    EXPECT_EQ(log_.Count("Error initializing!"), 0);
}
