#pragma once
// The level skip behind a RewardWatchAdButton: the button requests the advertisement with itself
// as receiver, and its reward skips the level (SkipLevelButton::SkipLevel, sounds left playing).
#include "engine/core/MonoBehaviour.h"
#include "meta/rewardads/RewardWatchAdButton.h"

class WatchADsToSkipLevel : public engine::MonoBehaviour {
    PR_TYPE(WatchADsToSkipLevel, engine::MonoBehaviour)
public:
    engine::Handle<RewardWatchAdButton> watchADToSkipLevel;

    void Start() override;
};
