/*
 * Fills the star texts from the mode's row and then shows either the entry tip or the star
 * display, depending on what UnlockFreeMode answers. FreeModelock is a separate question, answered
 * from a stored flag and the row's star price without touching the display.
 */
#include "meta/modes/FreeModeLockInfo.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/ModeInfo.h"
#include "meta/modes/ModeData.h"

PR_REGISTER(FreeModeLockInfo) {
    type.Field("modeType", &FreeModeLockInfo::modeType);
    type.Field("destStarNumber", &FreeModeLockInfo::destStarNumber);
    type.Field("nowStarNumber", &FreeModeLockInfo::nowStarNumber);
    type.Field("StarNumberShowObj", &FreeModeLockInfo::StarNumberShowObj);
    type.Field("UnlockTipObj", &FreeModeLockInfo::UnlockTipObj);
}

void FreeModeLockInfo::Refresh() {
    ModeInfo* modes = ModeInfo::GetSington();
    const ModeItem* row = modes->GetModeData(modeType);
    if (!row) {
        engine::Log::Warning("FreeModeLockInfo: no mode row for " + ModeInfo::ModeTypeName(modeType), this);
        return;
    }
    for (const auto& t : destStarNumber)
        if (engine::Text* text = t.get()) text->set_text(std::to_string(row->unlockStar));
    for (const auto& t : nowStarNumber)
        if (engine::Text* text = t.get()) text->set_text("0");
    if (modes->UnlockFreeMode(modeType)) {
        engine::Log::Info(gameObject()->name() + "**********");
        // Looked up afresh after the unlock call, so the entered mark read next does not rest on a
        // pointer taken before it.
        row = modes->GetModeData(modeType);
        ObjectActivation::ToggleOjectActive(UnlockTipObj.get(), !row->haveEnteredFreeMode);
        ObjectActivation::ToggleOjectActive(StarNumberShowObj.get(), false);
    } else {
        ObjectActivation::ToggleOjectActive(UnlockTipObj.get(), false);
        ObjectActivation::ToggleOjectActive(StarNumberShowObj.get(), true);
    }
}

bool FreeModeLockInfo::FreeModelock() {
    const int stored = engine::PlayerPrefs::GetInt(kFreeModeLockKey, 1);
    if (stored == 0) return false;
    const ModeItem* row = ModeInfo::GetSington()->GetModeData(modeType);
    if (row && row->unlockStar > 0) return true;
    // Only a stored 1 becomes 0. After that write each later call returns at the first check, even
    // if the row has a price by then; another nonzero value stays and the row is asked again.
    if (stored == 1) engine::PlayerPrefs::SetInt(kFreeModeLockKey, 0);
    return false;
}
