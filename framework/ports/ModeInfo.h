#pragma once
// The current play mode and the mode table, as the framework and the level read them. The meta
// game registers the full mode holder at start-up; until then the default keeps the mode under
// "ModeTypes" itself and holds a table of one row per mode in memory (the career unlocked, the
// free rides locked at 36 stars, nothing entered yet).
//
// Writing the mode also puts GameConfiguration in step with it (Normal for the career,
// Treasure_hunt with the matching free ride otherwise).
#include <functional>
#include <string>
#include <vector>

#include "framework/ports/ModeItem.h"
#include "framework/ports/ModeTypes.h"

class ModeInfo {
public:
    ModeInfo();
    virtual ~ModeInfo() = default;

    // The registered holder, or the default one.
    static ModeInfo* GetSington();
    // Installs the meta game's holder (app wiring); nullptr restores the default.
    static void Register(std::function<ModeInfo*()> provider);

    // Reads "ModeTypes" (default 0): 1 and 2 as stored, anything else as the level mode.
    virtual ModeTypes nowModeType();
    // Writes "ModeTypes" only for 0, 1 or 2.
    virtual void set_nowModeType(ModeTypes mode);
    // The mode last read or written, also one outside the three that was not stored.
    ModeTypes keptModeType() const { return _nowModeType; }

    // The first row of that mode; nullptr when there is none.
    virtual ModeItem* GetModeData(ModeTypes mode);
    // A row with a star price reports its lock flag; one without unlocks itself (logged) and
    // reports true. False for a mode without a row.
    virtual bool UnlockFreeMode(ModeTypes mode);

    // Row changes go through these, so a holder that keeps the table can save each one. Nothing
    // for a mode without a row.
    virtual void SetModeUnlock(ModeTypes mode, bool unlock);
    virtual void SetHaveEnteredFreeMode(ModeTypes mode, bool entered);

    // The player record's free-ride flags (GameConfiguration's mode unlock state): both free rides
    // unlocked there / mark both unlocked. The record store sits above this layer, so the default
    // knows none (false, nothing written); the meta game's holder reads and writes the record.
    virtual bool PlayerFreeModesUnlocked() { return false; }
    virtual void MarkPlayerFreeModesUnlocked() {}

    // The member's name ("FreeMode1"); another value as its number.
    static std::string ModeTypeName(ModeTypes mode);

    // Puts the default holder's table back to its first-run rows (tests).
    static void ResetDefaultTable();

protected:
    ModeTypes _nowModeType = ModeTypes::LevelMode;
    std::vector<ModeItem> modes;
};
