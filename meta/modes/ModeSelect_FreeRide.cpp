/*
 * Keeps no state but modeType; lock, current mode and entered mark all live in ModeInfo under that
 * key.
 */
#include "meta/modes/ModeSelect_FreeRide.h"

#include "engine/core/FieldCodec.h"

#include "framework/ports/ModeInfo.h"
#include "meta/modes/ModeData.h"

PR_REGISTER(ModeSelect_FreeRide) { type.Field("modeType", &ModeSelect_FreeRide::modeType); }

bool ModeSelect_FreeRide::isUnlock() {
    const ModeItem* row = ModeInfo::GetSington()->GetModeData(modeType);
    // A mode without a row counts as locked unless debugUnlock is set.
    return (row && row->unlock) || debugUnlock;
}

void ModeSelect_FreeRide::set_isUnlock(bool value) { ModeInfo::GetSington()->SetModeUnlock(modeType, value); }

bool ModeSelect_FreeRide::IsCurrentMode() { return ModeInfo::GetSington()->nowModeType() == modeType; }

void ModeSelect_FreeRide::PlayMode() {
    // Stored before the hand-off, so play starts with this mode already current.
    SaveChangeMode();
    OnModePlay();
    ModeInfo::GetSington()->SetHaveEnteredFreeMode(modeType, true);
    ModeSelectBaseButton::PlayMode();
}

void ModeSelect_FreeRide::SaveChangeMode() {
    ModeInfo::GetSington()->set_nowModeType(modeType);
    ModeSelectBaseButton::SaveChangeMode();
}
