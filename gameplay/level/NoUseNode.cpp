/*
 * Runs the shared start first, children included, then completes itself.
 */
#include "gameplay/level/NoUseNode.h"

PR_REGISTER(NoUseNode) {}

void NoUseNode::MissionStart() {
    MissionNode::MissionStart();
    MissionComplete();
}
