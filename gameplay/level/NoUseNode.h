#pragma once
// A step that completes as soon as it starts: a grouping parent or a placeholder.
#include "gameplay/level/MissionNode.h"

class NoUseNode : public MissionNode {
    PR_TYPE(NoUseNode, MissionNode)
public:
    void MissionStart() override;
};
