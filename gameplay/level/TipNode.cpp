#include "gameplay/level/TipNode.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "framework/shell/TimeManager.h"
#include "gameplay/level/PrimaryPointer.h"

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
    if (isNext) MissionNode::MissionComplete();
    Invoke("ShowTip", delayTime);
}

void TipNode::ShowTip() {
    Log::Info("ShowTip", gameObject());
    if (!tip) {
        MissionComplete();
        return;
    }
    tip->transform()->SetParent(nullptr);
    tip->SetActive(true);
    // A lock of this step rather than the scale itself: closing the tip must not undo a scale
    // someone else asked for meanwhile (the win's slow motion, the pause).
    TimeManager::FreezeTime(gameObject());
    Scheduler::Get().DelayedCall(this, 1.0f, [this] { readOver = true; }, true);
}

void TipNode::Update() {
    if (readOver && PrimaryPointer::WentDownThisFrame()) {
        MissionComplete();
        readOver = false;
    }
}

void TipNode::MissionComplete() {
    if (tip) {
        tip->SetActive(false);
        tip->transform()->SetParent(transform());
    }
    TimeManager::UnFreezeTime(gameObject());
    if (!isNext) MissionNode::MissionComplete();
}
