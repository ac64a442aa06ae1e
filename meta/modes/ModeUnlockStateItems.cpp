/*
 * Rebuilds the show and hide lists from the buttons' current lock state at Start and on each
 * Update, so an unlock appears without any notification.
 */
#include "meta/modes/ModeUnlockStateItems.h"

#include "engine/core/FieldCodec.h"

#include "framework/extensions/ObjectActivation.h"
#include "meta/modes/ModeSelect.h"

PR_REGISTER(ModeUnlockStateItems) {
    type.Field("modeList", &ModeUnlockStateItems::modeList);
    type.Method("GetModeList", &ModeUnlockStateItems::GetModeList);
}

void ModeUnlockStateItems::GetModeList() { modeList = ModeSelect::ModeButtonsUnder(gameObject()); }

void ModeUnlockStateItems::Refresh() {
    // The lists are members, so without clearing they would grow every frame.
    showItems.clear();
    hideItems.clear();
    for (const auto& h : modeList) {
        ModeSelectBaseButton* b = h.get();
        if (!b) continue;
        const bool unlocked = b->isUnlock();
        ObjectActivation::AddList(showItems, hideItems, &b->hasUnLockStateItems, unlocked);
        ObjectActivation::AddList(showItems, hideItems, &b->lockStateItems, !unlocked);
    }
    // Takes shared items out of the hide list, so they are not switched off and on again each
    // frame.
    ObjectActivation::RemoveRanger(hideItems, showItems);
    ObjectActivation::ToggleOjectActive(hideItems, false);
    ObjectActivation::ToggleOjectActive(showItems, true);
}
