#pragma once
// The rewarded-advertisement button of the daily bonus: a RewardWatchAdButton whose per-button
// actions take the item itself.
#include "meta/rewardads/RewardWatchAdButton.h"

class RewardWatchAdButtonItem : public RewardWatchAdButton {
    PR_TYPE(RewardWatchAdButtonItem, RewardWatchAdButton)
public:
    std::function<void(RewardWatchAdButtonItem*)> availableActionButton, noAvailableActionButton,
        finishWatchAdActionButton;

protected:
    void RunAvailableButtonAction() override;
    void RunNoAvailableButtonAction() override;
    void RunFinishButtonAction() override;
};
