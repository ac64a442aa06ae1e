#pragma once
// The last step of a mission tree: starting it tells the level rule, through the bus message
// "MissionComplete", that the mission is done.
#include "gameplay/level/MissionNode.h"

class SuccessNode : public MissionNode {
    PR_TYPE(SuccessNode, MissionNode)
public:
    void MissionStart() override;
};
