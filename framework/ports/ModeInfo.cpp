/*
 * Keeps the current play mode and a table of mode rows behind a provider that can swap in another
 * holder. GetSington asks the provider on each call and falls back to one static default. The mode
 * is read back from the preferences each time, while row changes go through GetModeData and touch
 * only the vector.
 */
#include "framework/ports/ModeInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/PortProvider.h"

namespace {
ports::PortProvider<ModeInfo>& Provider() {
    static ports::PortProvider<ModeInfo> p;
    return p;
}

std::vector<ModeItem> FirstRunRows() {
    ModeItem career;
    career.ModeTye = ModeTypes::LevelMode;
    career.unlock = true;
    career.unlockStar = 0;
    ModeItem car;
    car.ModeTye = ModeTypes::FreeMode1;
    car.useOil = true;
    ModeItem plane;
    plane.ModeTye = ModeTypes::FreeMode2;
    plane.useOil = true;
    return {career, car, plane};
}

ModeInfo& DefaultHolder() {
    static ModeInfo holder;
    return holder;
}
}  // namespace

ModeInfo::ModeInfo() : modes(FirstRunRows()) {}

ModeInfo* ModeInfo::GetSington() { return Provider().Get(DefaultHolder()); }

void ModeInfo::Register(std::function<ModeInfo*()> provider) { Provider().Register(std::move(provider)); }

// Assigning the vector invalidates row pointers obtained earlier from GetModeData, so callers must
// fetch them again.
void ModeInfo::ResetDefaultTable() { DefaultHolder().modes = FirstRunRows(); }

std::string ModeInfo::ModeTypeName(ModeTypes mode) {
    switch (mode) {
        case ModeTypes::LevelMode: return "LevelMode";
        case ModeTypes::FreeMode1: return "FreeMode1";
        case ModeTypes::FreeMode2: return "FreeMode2";
    }
    return std::to_string(static_cast<int>(mode));
}

ModeTypes ModeInfo::nowModeType() {
    int stored = engine::PlayerPrefs::GetInt("ModeTypes", 0);
    // A stored 7 or -1 reads as LevelMode, and the preference itself is left uncorrected.
    _nowModeType = stored == 1 || stored == 2 ? static_cast<ModeTypes>(stored) : ModeTypes::LevelMode;
    return _nowModeType;
}

void ModeInfo::set_nowModeType(ModeTypes mode) {
    _nowModeType = mode;
    int v = static_cast<int>(mode);
    // A value such as 5 stays in _nowModeType only, until the next nowModeType call overwrites it
    // with the stored mode.
    if (v >= 0 && v <= 2) {
        engine::PlayerPrefs::SetInt("ModeTypes", v);
        GameConfiguration::AgreeWithMode(mode);
    }
}

ModeItem* ModeInfo::GetModeData(ModeTypes mode) {
    for (ModeItem& row : modes)
        if (row.ModeTye == mode) return &row;
    return nullptr;
}

bool ModeInfo::UnlockFreeMode(ModeTypes mode) {
    ModeItem* row = GetModeData(mode);
    if (!row) return false;
    engine::Log::Info("0************" + std::to_string(row->unlockStar));
    // The free rides' first-run rows keep the default price of 36 and return here; the career,
    // priced 0, goes on to the unlock.
    if (row->unlockStar > 0) return row->unlock;
    SetModeUnlock(mode, true);
    engine::Log::Error(ModeTypeName(mode) + " -> auto unlock " + engine::FloatToString(engine::Time::realtimeSinceStartup()));
    return true;
}

void ModeInfo::SetModeUnlock(ModeTypes mode, bool unlock) {
    if (ModeItem* row = GetModeData(mode)) row->unlock = unlock;
}

void ModeInfo::SetHaveEnteredFreeMode(ModeTypes mode, bool entered) {
    if (ModeItem* row = GetModeData(mode)) row->haveEnteredFreeMode = entered;
}
