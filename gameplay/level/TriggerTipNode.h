#pragma once
// A tip that shows once the player's probe first occupies an area, after a delay; closed by a
// press like TipNode's.
#include "engine/core/GameObject.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/world/ParkTriger.h"

class TriggerTipNode : public MissionNode {
    PR_TYPE(TriggerTipNode, MissionNode)
public:
    bool readOver = false;
    float delayTime = 1;
    engine::Handle<engine::GameObject> tip;
    engine::Handle<ParkTriger> areaTrigger;
    bool DoOnce = true;  // the tip has not been scheduled yet

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void ShowTip();
    void Update() override;
};
