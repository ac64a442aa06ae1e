/*
 * Makes a mission step out of entering an area and dismissing the tip that follows. MissionStart
 * only marks the step as running; Update schedules ShowTip on the first hit in the area and later
 * turns a press into MissionComplete. DoOnce guards the first half and readOver, set by TipPanel,
 * the second.
 */
#include "gameplay/level/TriggerTipNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/ports/TimeManager.h"
#include "gameplay/level/TipPanel.h"

using namespace engine;

PR_REGISTER(TriggerTipNode) {
    type.Field("readOver", &TriggerTipNode::readOver);
    type.Field("delayTime", &TriggerTipNode::delayTime);
    type.Field("tip", &TriggerTipNode::tip);
    type.Field("areaTrigger", &TriggerTipNode::areaTrigger);
    type.Field("DoOnce", &TriggerTipNode::DoOnce);
    type.Method("ShowTip", &TriggerTipNode::ShowTip);
}

void TriggerTipNode::MissionInit() {
    MissionNode::MissionInit();
    if (tip) tip->SetActive(false);
    else Log::Error(nodeName + ": TriggerTipNode has no tip panel; it completes without one", gameObject());
    if (!areaTrigger) Log::Error(nodeName + ": TriggerTipNode has no area trigger; its tip never shows", gameObject());
}

void TriggerTipNode::MissionStart() {
    MissionNode::MissionStart();
    isActive = true;
    gameObject()->set_name(nodeName + kRunning);
}

void TriggerTipNode::ShowTip() {
    // With no panel to dismiss, the step completes as soon as the delay is over.
    if (!TipPanel::Show(this, tip.get(), readOver)) MissionComplete();
}

void TriggerTipNode::Update() {
    if (DoOnce && areaTrigger && areaTrigger->hitCount >= 1) {
        Invoke("ShowTip", delayTime);
        // hitCount can stay at 1 or more for many frames; without this each of them would schedule
        // another tip.
        DoOnce = false;
    }
    if (readOver && Input::GetMouseButtonDown(0)) {
        MissionComplete();
        readOver = false;
    }
}

void TriggerTipNode::MissionComplete() {
    // Puts the panel away and releases the freeze before the base completes the step.
    TipPanel::Hide(this, tip.get());
    MissionNode::MissionComplete();
}
