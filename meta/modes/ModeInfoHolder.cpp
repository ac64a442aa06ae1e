/*
 * Keeps one live mode holder and mirrors its table into PlayerPrefs. The first access loads the
 * table and moves its rows into the inherited modes list; from then on table_ holds only the
 * shared tank. Row setters write their keys at once. Fuel is changed in place through the pointer
 * from GetOilData, and SaveOil finds the changes by comparing each tank with its copy in
 * savedOil_. Update, scene changes, quit and destruction all go through SaveOil.
 */
#include "meta/modes/ModeInfoHolder.h"

#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Single.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/Main.h"
#include "framework/ports/GameConfiguration.h"

using engine::Log;
using engine::PlayerPrefs;

PR_REGISTER(ModeInfoHolder) {}

namespace {
engine::Single<ModeInfoHolder>& Instance() {
    // Built on the first call, so it does not depend on the order in which static objects start
    // up.
    static engine::Single<ModeInfoHolder> h;
    return h;
}

std::string VectorText(const engine::Vector3& v) {
    std::ostringstream s;
    // Nine significant digits let a float come back from ParseVector with exactly the same value.
    s.precision(9);
    s << v.x << ' ' << v.y << ' ' << v.z;
    return s.str();
}

// Accepts exactly three finite numbers: "1 2" fails at the extraction and "1 2 3 4" at the check
// for leftover text.
std::optional<engine::Vector3> ParseVector(const std::string& text) {
    std::istringstream s(text);
    float x, y, z;
    if (!(s >> x >> y >> z) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return std::nullopt;
    std::string rest;
    if (s >> rest) return std::nullopt;
    return engine::Vector3(x, y, z);
}

// Exact equality is enough, since the saved side is a copy of the figures and not the result of a
// calculation.
bool SameOil(const OilData& a, const OilData& b) {
    return a.nowOil == b.nowOil && a.maxOil == b.maxOil && a.waitFullOilTime == b.waitFullOilTime &&
           a.oilUseTime == b.oilUseTime;
}
}  // namespace

// Inactive holders count too, so GetSington does not create a second one while the first is
// switched off.
ModeInfoHolder* ModeInfoHolder::Existing() { return Instance().FindLive(/*includeInactive=*/true); }

ModeInfoHolder* ModeInfoHolder::GetSington() {
    if (ModeInfoHolder* h = Existing()) return h;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<ModeInfoHolder>();
}

void ModeInfoHolder::Awake() {
    // A rejected holder must return here, before it sets the configuration or adds listeners.
    if (!Instance().ClaimLiveOrDestroy(this)) {
        Log::Warning("A second mode holder was made; it removes itself", this);
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    // The static configuration follows the stored mode before any scene reads it.
    GameConfiguration::AgreeWithMode(nowModeType());
    // The listeners can outlive this component, so they hold a handle and do nothing once it is
    // gone.
    engine::Handle<ModeInfoHolder> self(this);
    engine::SceneManager::AddBeforeSceneChangeListener([self] {
        if (ModeInfoHolder* h = self.get()) h->SaveOil();
    });
    engine::Engine::Get().AddQuitListener([self] {
        if (ModeInfoHolder* h = self.get()) h->SaveOil();
    });
}

void ModeInfoHolder::OnDestroy() {
    // A rejected duplicate is not the registered instance and must not write fuel on its way out.
    if (Instance().get() == this) SaveOil();
}

// ---- The table ----

ModeData& ModeInfoHolder::modeDatas() {
    // After loading, the table's own modes list is empty because the rows have moved to the
    // inherited one. Code that wants rows has to go through GetModeData or modes.
    if (!table_) LoadTable();
    return *table_;
}

// The steps depend on each other: load the table, lay the seed over it on a first run, move the
// rows, copy the fuel figures, and only then write to or read from the store.
void ModeInfoHolder::LoadTable() {
    auto loadTable = [] {
        auto t = ModeData::Load(kTablePath);
        // A table that parsed but kept no rows is replaced as well, so the mode list is not empty
        // after loading.
        if (!t || t->modes.empty()) {
            if (t) Log::Error(std::string("Mode table ") + kTablePath + " has no usable rows");
            Log::Error("Using the built-in mode table (career unlocked, free rides locked)");
            return ModeData::BuiltIn();
        }
        return *t;
    };
    const bool seeded = PlayerPrefs::GetInt(kFirstEnterKey, 0) == 0;
    if (!seeded) {
        table_ = loadTable();
    } else {
        // Marked before the seed is read, so a first run with an unusable seed still counts and no
        // later run tries the seed again.
        PlayerPrefs::SetInt(kFirstEnterKey, 1);
        auto seed = ModeData::Load(kSeedPath);
        table_ = loadTable();
        if (seed) table_->CopySeed(*seed);
        else Log::Error(std::string("Mode table seed ") + kSeedPath + " is unusable; the table starts as it is");
    }
    modes = table_->modes;  // the rows live in the base's list, which GetModeData searches
    table_->modes.clear();
    savedOil_.clear();
    // Tanks() walks modes, so the rows must have moved by now; earlier it would give the shared
    // tank alone.
    for (OilData* tank : Tanks()) savedOil_.push_back(*tank);
    if (seeded) {
        // The seeded values are saved once, so later runs (which lay the saved values over the
        // asset and copy nothing) keep them.
        for (const ModeItem& row : modes) SaveRow(row);
        WriteAllOil();
    } else {
        ApplySavedValues();
        // Copied again after the overlay, so values just read from the store do not count as
        // changes. A saved figure that was clamped or ignored therefore stays in the store until
        // that figure changes in play.
        savedOil_.clear();
        for (OilData* tank : Tanks()) savedOil_.push_back(*tank);
    }
}

void ModeInfoHolder::WriteAllOil() {
    std::vector<OilData*> tanks = Tanks();
    std::vector<std::string> prefixes = TankPrefixes();
    savedOil_.resize(tanks.size());
    // Forced, because savedOil_ already equals the current figures at this point and a comparison
    // would write nothing.
    for (size_t i = 0; i < tanks.size(); ++i) WriteTank(prefixes[i], *tanks[i], savedOil_[i], true);
}

ModeItem* ModeInfoHolder::GetModeData(ModeTypes mode) {
    // Loads the table if needed; the base search alone would find an empty list on first use.
    modeDatas();
    return ModeInfo::GetModeData(mode);
}

// These names are the save format: renaming a mode or a field leaves the player's stored value
// behind under the old key.
std::string ModeInfoHolder::RowKey(ModeTypes mode, const char* field) {
    return "ModeData_" + ModeTypeName(mode) + "_" + field;
}

// The shared tank is index 0 and row i is index i + 1. TankPrefixes and savedOil_ follow the same
// order, so the three must change together. The pointers lead into modes and go stale if that list
// is resized; table_ must be loaded.
std::vector<OilData*> ModeInfoHolder::Tanks() {
    std::vector<OilData*> tanks{&table_->commonOil};
    for (ModeItem& row : modes) tanks.push_back(&row.oilData);
    return tanks;
}

std::vector<std::string> ModeInfoHolder::TankPrefixes() const {
    std::vector<std::string> p{"ModeData_commonOil_"};
    for (const ModeItem& row : modes) p.push_back("ModeData_" + ModeTypeName(row.ModeTye) + "_");
    return p;
}

// Lays the stored values over the table, leaving a field as it is when its key is absent or its
// value unusable. The star price and the two fuel-use flags are not stored, so they come from the
// table on each run.
void ModeInfoHolder::ApplySavedValues() {
    auto flag = [](const std::string& key, bool& out) {
        if (!PlayerPrefs::HasKey(key)) return;
        int v = PlayerPrefs::GetInt(key, out ? 1 : 0);
        if (v == 0 || v == 1) out = v == 1;
        else Log::Warning("Saved " + key + " = " + std::to_string(v) + " is not 0 or 1; ignored");
    };
    auto tank = [](const std::string& prefix, OilData& oil) {
        auto positive = [&](const char* field, float& out) {
            const std::string key = prefix + field;
            if (!PlayerPrefs::HasKey(key)) return;
            float v = PlayerPrefs::GetFloat(key, out);
            if (std::isfinite(v) && v > 0) out = v;
            else Log::Warning("Saved " + key + " = " + std::to_string(v) + " is not above 0; ignored");
        };
        // The capacity goes first because nowOil is checked against it: with maxOil 100, a stored
        // 120 becomes 100 and a stored -5 becomes 0.
        positive("maxOil", oil.maxOil);
        positive("waitFullOilTime", oil.waitFullOilTime);
        positive("oilUseTime", oil.oilUseTime);
        const std::string key = prefix + "nowOil";
        if (PlayerPrefs::HasKey(key)) {
            float v = PlayerPrefs::GetFloat(key, oil.nowOil);
            if (!std::isfinite(v)) {
                Log::Warning("Saved " + key + " is not a number; ignored");
            } else if (v < 0 || v > oil.maxOil) {
                float c = v < 0 ? 0.0f : oil.maxOil;
                Log::Warning("Saved " + key + " = " + std::to_string(v) + " is outside 0.." + std::to_string(oil.maxOil) +
                             "; clamped");
                oil.nowOil = c;
            } else {
                oil.nowOil = v;
            }
        }
        // Covers a tank without a usable stored nowOil: a table value of 100 under a stored maxOil
        // of 80 becomes 80.
        if (oil.nowOil > oil.maxOil) oil.nowOil = oil.maxOil;
    };
    auto pose = [](const std::string& key, engine::Vector3& out) {
        if (!PlayerPrefs::HasKey(key)) return;
        if (auto v = ParseVector(PlayerPrefs::GetString(key))) out = *v;
        else Log::Warning("Saved " + key + " is not three numbers; ignored");
    };
    tank("ModeData_commonOil_", table_->commonOil);
    for (ModeItem& row : modes) {
        flag(RowKey(row.ModeTye, "unlock"), row.unlock);
        flag(RowKey(row.ModeTye, "haveEnteredFreeMode"), row.haveEnteredFreeMode);
        tank("ModeData_" + ModeTypeName(row.ModeTye) + "_", row.oilData);
        pose(RowKey(row.ModeTye, "oldPosition"), row.oldPosition);
        pose(RowKey(row.ModeTye, "oldAngle"), row.oldAngle);
    }
}

// ---- Row changes (saved at once) ----

void ModeInfoHolder::SetModeUnlock(ModeTypes mode, bool unlock) {
    // Loads the table and also turns away a mode without a row, so no key is written for one.
    ModeItem* row = GetModeData(mode);
    if (!row) return;
    // Rows of the same mode share one key, so they all change together.
    for (ModeItem& r : modes)
        if (r.ModeTye == mode) r.unlock = unlock;
    PlayerPrefs::SetInt(RowKey(mode, "unlock"), unlock ? 1 : 0);
    // Locking stops here: the flags in the player record are raised by an unlock but not lowered
    // again.
    if (!unlock || mode == ModeTypes::LevelMode) return;
    // The player record's own free-ride flags follow, for the screens that read those.
    auto player = Main::Sington()->GetUserData();
    if (mode == ModeTypes::FreeMode1) player->set_FreeMode1(1);
    if (mode == ModeTypes::FreeMode2) player->set_FreeMode2(1);
    // Once both rides are open, the record's overall ModeUnlock flag follows.
    if (player->FreeMode1() == 1 && player->FreeMode2() == 1) MarkPlayerFreeModesUnlocked();
}

void ModeInfoHolder::SetHaveEnteredFreeMode(ModeTypes mode, bool entered) {
    if (!GetModeData(mode)) return;
    for (ModeItem& r : modes)
        if (r.ModeTye == mode) r.haveEnteredFreeMode = entered;
    PlayerPrefs::SetInt(RowKey(mode, "haveEnteredFreeMode"), entered ? 1 : 0);
    // The game-wide mark is raised by the first free ride and not lowered here, so entered = false
    // resets the row's mark alone. The test skips a write when it is already 1.
    if (entered && mode != ModeTypes::LevelMode && PlayerPrefs::GetInt(kHaveEnteredFreeModeKey, 0) != 1)
        PlayerPrefs::SetInt(kHaveEnteredFreeModeKey, 1);
}

// More than a query: when both ride flags are 1 it also sets ModeUnlock, so a record with only the
// two flags catches up.
bool ModeInfoHolder::PlayerFreeModesUnlocked() {
    auto player = Main::Sington()->GetUserData();
    if (player->FreeMode1() != 1 || player->FreeMode2() != 1) return false;
    player->set_ModeUnlock(1);
    return true;
}

void ModeInfoHolder::MarkPlayerFreeModesUnlocked() {
    auto player = Main::Sington()->GetUserData();
    player->set_FreeMode1(1);
    player->set_FreeMode2(1);
    player->set_ModeUnlock(1);
}

ModeItem* ModeInfoHolder::nowModeData() { return GetModeData(nowModeType()); }

void ModeInfoHolder::set_nowModeData(const ModeItem& row) {
    // Needed before the loop, which would otherwise run over an empty list and drop the new row.
    modeDatas();
    const ModeTypes mode = nowModeType();
    for (ModeItem& r : modes)
        if (r.ModeTye == mode) {
            r = row;
            // The given row may carry another mode. Putting the current one back keeps the row
            // findable and sends SaveRow to the right keys.
            r.ModeTye = mode;
            SaveRow(r);
        }
    // SaveRow leaves fuel out, so the new tank figures are written here.
    SaveOil();
}

void ModeInfoHolder::SaveRow(const ModeItem& row) {
    PlayerPrefs::SetInt(RowKey(row.ModeTye, "unlock"), row.unlock ? 1 : 0);
    PlayerPrefs::SetInt(RowKey(row.ModeTye, "haveEnteredFreeMode"), row.haveEnteredFreeMode ? 1 : 0);
    PlayerPrefs::SetString(RowKey(row.ModeTye, "oldPosition"), VectorText(row.oldPosition));
    PlayerPrefs::SetString(RowKey(row.ModeTye, "oldAngle"), VectorText(row.oldAngle));
}

OilData* ModeInfoHolder::GetOilData() {
    ModeItem* row = nowModeData();
    if (!row) return nullptr;
    // A change made through this pointer needs no setter, since the next SaveOil finds it by
    // comparison.
    return row->useCommonOil ? &modeDatas().commonOil : &row->oilData;
}

void ModeInfoHolder::StoreCarPosition(const engine::Vector3& position, const engine::Vector3& angle) {
    ModeItem* row = nowModeData();
    if (!row) return;
    row->oldPosition = position;
    row->oldAngle = angle;
    PlayerPrefs::SetString(RowKey(row->ModeTye, "oldPosition"), VectorText(position));
    PlayerPrefs::SetString(RowKey(row->ModeTye, "oldAngle"), VectorText(angle));
}

// Zero when the current mode has no row, the same value as a pose stored at the origin.
engine::Vector3 ModeInfoHolder::oldCarPosition() {
    ModeItem* row = nowModeData();
    return row ? row->oldPosition : engine::Vector3(0, 0, 0);
}

engine::Vector3 ModeInfoHolder::oldCarAngle() {
    ModeItem* row = nowModeData();
    return row ? row->oldAngle : engine::Vector3(0, 0, 0);
}

// ---- Fuel ----

void ModeInfoHolder::WriteTank(const std::string& prefix, const OilData& now, OilData& saved, bool all) {
    auto put = [&](const char* field, float v, float& was) {
        // Each figure is compared alone, so when just nowOil has moved, one key is written.
        // Updating the copy right after the write keeps the next pass from writing it again.
        if (all || v != was) {
            PlayerPrefs::SetFloat(prefix + field, v);
            was = v;
        }
    };
    put("nowOil", now.nowOil, saved.nowOil);
    put("maxOil", now.maxOil, saved.maxOil);
    put("waitFullOilTime", now.waitFullOilTime, saved.waitFullOilTime);
    put("oilUseTime", now.oilUseTime, saved.oilUseTime);
}

void ModeInfoHolder::SaveOil() {
    // Nothing can have changed before the table is loaded, and Tanks() would read an empty
    // optional.
    if (!table_) return;
    std::vector<OilData*> tanks = Tanks();
    std::vector<std::string> prefixes = TankPrefixes();
    savedOil_.resize(tanks.size());
    bool wrote = false;
    for (size_t i = 0; i < tanks.size(); ++i) {
        if (SameOil(*tanks[i], savedOil_[i])) continue;
        WriteTank(prefixes[i], *tanks[i], savedOil_[i], false);
        wrote = true;
    }
    // Only a real write restarts the interval, so after a quiet spell the first change goes out at
    // the next Update.
    if (wrote) lastOilSave_ = engine::Time::realtimeSinceStartupAsDouble();
}

void ModeInfoHolder::Update() {
    if (!table_) return;
    // After a write at 10.0 seconds, changes wait until 11.0. The start value of lastOilSave_ lies
    // far in the past, so the first change is not held back.
    if (engine::Time::realtimeSinceStartupAsDouble() - lastOilSave_ < kFuelSaveInterval) return;
    SaveOil();
}
