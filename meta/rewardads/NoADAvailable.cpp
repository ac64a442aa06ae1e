/*
 * Registers OnClick by name and forwards the tap to RewardAdHub.
 */
#include "meta/rewardads/NoADAvailable.h"

#include "meta/rewardads/RewardAdHub.h"

PR_REGISTER(NoADAvailable) {
    type.Method("OnClick", &NoADAvailable::OnClick);
}

void NoADAvailable::OnClick() { RewardAdHub::ShowNoAdMessage(gameObject()); }
