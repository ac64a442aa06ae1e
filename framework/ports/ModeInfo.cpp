#include "framework/ports/ModeInfo.h"

#include "engine/prefs/PlayerPrefs.h"

namespace {
std::function<ModeInfo*()>& Provider() {
    static std::function<ModeInfo*()> p;
    return p;
}
}  // namespace

ModeInfo* ModeInfo::GetSington() {
    if (auto& p = Provider()) {
        if (ModeInfo* m = p()) return m;
    }
    static ModeInfo defaultHolder;
    return &defaultHolder;
}

void ModeInfo::Register(std::function<ModeInfo*()> provider) { Provider() = std::move(provider); }

ModeTypes ModeInfo::nowModeType() {
    int stored = engine::PlayerPrefs::GetInt("ModeTypes", 0);
    _nowModeType = stored == 1 || stored == 2 ? static_cast<ModeTypes>(stored) : ModeTypes::LevelMode;
    return _nowModeType;
}

void ModeInfo::set_nowModeType(ModeTypes mode) {
    _nowModeType = mode;
    int v = static_cast<int>(mode);
    if (v >= 0 && v <= 2) engine::PlayerPrefs::SetInt("ModeTypes", v);
}
