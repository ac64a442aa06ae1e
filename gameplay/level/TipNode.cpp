/*
 * Shows a tip panel as a mission step and waits for a press to put it away. MissionStart schedules
 * ShowTip, TipPanel sets readOver once the panel has been up long enough, and Update then turns a
 * press into MissionComplete. With isNext the base completion already runs in MissionStart, so the
 * later one only hides the panel.
 */
#include "gameplay/level/TipNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/ports/TimeManager.h"
#include "gameplay/level/TipPanel.h"

using namespace engine;

PR_REGISTER(TipNode) {
    type.Field("readOver", &TipNode::readOver);
    type.Field("delayTime", &TipNode::delayTime);
    type.Field("tip", &TipNode::tip);
    type.Field("isNext", &TipNode::isNext);
    type.Method("ShowTip", &TipNode::ShowTip);
}

void TipNode::GetExData() {
    MissionNode::GetExData();
    RegisterValue(delayTime, "delayTime");
}

void TipNode::MissionInit() {
    MissionNode::MissionInit();
    if (tip) tip->SetActive(false);
    else Log::Error(nodeName + ": TipNode has no tip panel; it completes without one", gameObject());
}

void TipNode::MissionStart() {
    MissionNode::MissionStart();
    isActive = true;
    gameObject()->set_name(nodeName + kRunning);
    // Calls the base directly: the override would skip completion when isNext is set.
    if (isNext) MissionNode::MissionComplete();
    Invoke("ShowTip", delayTime);
}

void TipNode::ShowTip() {
    Log::Info("ShowTip", gameObject());
    // Without a panel there is nothing to press away, so the step ends here.
    if (!TipPanel::Show(this, tip.get(), readOver)) MissionComplete();
}

void TipNode::Update() {
    // Does not ask for isActive, because with isNext the step has completed before its tip is
    // closed.
    if (readOver && Input::GetMouseButtonDown(0)) {
        MissionComplete();
        readOver = false;
    }
}

void TipNode::MissionComplete() {
    TipPanel::Hide(this, tip.get());
    if (!isNext) MissionNode::MissionComplete();
}
