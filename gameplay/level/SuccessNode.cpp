/*
 * Ends the mission when started: the rule's nowNodeTarget is emptied before "MissionComplete" is
 * posted, so listeners find no target left.
 */
#include "gameplay/level/SuccessNode.h"

#include "framework/shell/NotificationCenter.h"
#include "gameplay/level/CarParkGameRule.h"

PR_REGISTER(SuccessNode) {}

void SuccessNode::MissionStart() {
    MissionNode::MissionStart();
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->nowNodeTarget = nullptr;
    NotificationCenter::DefaultCenter()->PostNotification(this, "MissionComplete");
}
