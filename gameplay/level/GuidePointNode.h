#pragma once
// A step with a marker (`view`) that shows while the step is active.
#include "engine/core/GameObject.h"
#include "gameplay/level/MissionNode.h"

class GuidePointNode : public MissionNode {
    PR_TYPE(GuidePointNode, MissionNode)
public:
    engine::Handle<engine::GameObject> view;

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
};
