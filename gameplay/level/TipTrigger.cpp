/*
 * Watches a zone and shows its tip a single time, outside the mission steps. Update does both
 * halves: it schedules ShowTip on the first hit, then waits for readOver and a press to hide the
 * panel.
 */
#include "gameplay/level/TipTrigger.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "framework/ports/TimeManager.h"
#include "gameplay/level/TipPanel.h"

using namespace engine;

PR_REGISTER(TipTrigger) {
    type.Field("tip", &TipTrigger::tip);
    type.Field("areaTrigger", &TipTrigger::areaTrigger);
    type.Field("delayTime", &TipTrigger::delayTime);
    type.Field("readOver", &TipTrigger::readOver);
    type.Field("DoOnce", &TipTrigger::DoOnce);
    type.Method("ShowTip", &TipTrigger::ShowTip);
}

void TipTrigger::Start() {
    if (!tip) Log::Error(name() + ": TipTrigger has no tip; it shows nothing", gameObject());
    if (!areaTrigger) Log::Error(name() + ": TipTrigger has no zone centre; it never starts", gameObject());
}

void TipTrigger::Update() {
    if (DoOnce && areaTrigger && areaTrigger->hitCount > 0) {
        Invoke("ShowTip", delayTime);
        // Cleared when the tip is scheduled, not when it shows, so staying in the zone during the
        // delay does not schedule it again.
        DoOnce = false;
    }
    if (readOver && Input::GetMouseButtonDown(0)) {
        readOver = false;
        TipPanel::Hide(this, tip.get());
    }
}

// The result can be ignored: without a tip, Show takes no lock and never sets readOver.
void TipTrigger::ShowTip() { TipPanel::Show(this, tip.get(), readOver); }

// A trigger destroyed while its tip is up would otherwise leave its freeze lock behind.
void TipTrigger::OnDestroy() { TimeManager::UnFreezeTime(gameObject()); }
