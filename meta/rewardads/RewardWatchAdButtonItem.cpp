/*
 * Routes the button's three actions to callbacks that receive the RewardWatchAdButtonItem itself;
 * an action whose callback is unset does nothing.
 */
#include "meta/rewardads/RewardWatchAdButtonItem.h"

PR_REGISTER(RewardWatchAdButtonItem) {}

void RewardWatchAdButtonItem::RunAvailableButtonAction() {
    if (availableActionButton) availableActionButton(this);
}
void RewardWatchAdButtonItem::RunNoAvailableButtonAction() {
    if (noAvailableActionButton) noAvailableActionButton(this);
}
void RewardWatchAdButtonItem::RunFinishButtonAction() {
    if (finishWatchAdActionButton) finishWatchAdActionButton(this);
}
