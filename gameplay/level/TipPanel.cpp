#include "gameplay/level/TipPanel.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

bool TipPanel::Show(MonoBehaviour* step, GameObject* tip, bool& readOver) {
    if (!tip) return false;
    tip->transform()->SetParent(nullptr);
    tip->SetActive(true);
    // A lock of the owner rather than the scale itself: closing the tip must not undo a scale
    // someone else asked for meanwhile (the win's slow motion, the pause).
    TimeManager::FreezeTime(step->gameObject());
    bool* flag = &readOver;  // a member of the owner, which owns the delayed call
    Scheduler::Get().DelayedCall(step, 1.0f, [flag] { *flag = true; }, true);
    return true;
}

void TipPanel::Hide(MonoBehaviour* step, GameObject* tip) {
    if (tip) {
        tip->SetActive(false);
        tip->transform()->SetParent(step->transform());
    }
    TimeManager::UnFreezeTime(step->gameObject());
}
