#pragma once
// The current play mode, as the framework and the level read it. The meta game registers the full
// mode holder at start-up; until then the default keeps the mode under "ModeTypes" itself.
#include <functional>

enum class ModeTypes { LevelMode = 0, FreeMode1 = 1, FreeMode2 = 2 };

class ModeInfo {
public:
    virtual ~ModeInfo() = default;

    // The registered holder, or the default one.
    static ModeInfo* GetSington();
    // Installs the meta game's holder (app wiring); nullptr restores the default.
    static void Register(std::function<ModeInfo*()> provider);

    // Reads "ModeTypes" (default 0): 1 and 2 as stored, anything else as the level mode.
    virtual ModeTypes nowModeType();
    // Writes "ModeTypes" only for 0, 1 or 2.
    virtual void set_nowModeType(ModeTypes mode);

protected:
    ModeTypes _nowModeType = ModeTypes::LevelMode;
};
