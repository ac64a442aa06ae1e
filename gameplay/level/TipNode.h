#pragma once
// A step that shows a tip panel after a delay and freezes the game while it shows; a press after
// the tip has been up for 1 s of real time closes it and completes the step. With isNext the
// mission goes on at once and the tip only interrupts it.
#include "engine/core/GameObject.h"
#include "gameplay/level/MissionNode.h"

class TipNode : public MissionNode {
    PR_TYPE(TipNode, MissionNode)
public:
    bool readOver = false;   // the tip has been up for 1 s
    float delayTime = 1;     // game seconds before the tip shows
    engine::Handle<engine::GameObject> tip;
    bool isNext = false;     // the mission goes on while the tip shows

    void GetExData() override;
    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void ShowTip();
    void Update() override;
};
