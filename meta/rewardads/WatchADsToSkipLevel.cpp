/*
 * Joins a RewardWatchAdButton to the level skip by filling two of its callbacks in Start; without
 * a button nothing is set up.
 */
#include "meta/rewardads/WatchADsToSkipLevel.h"

#include "engine/core/FieldCodec.h"

#include "meta/rewardads/RewardAdHub.h"
#include "meta/rewardads/SkipLevelButton.h"

PR_REGISTER(WatchADsToSkipLevel) {
    type.Field("watchADToSkipLevel", &WatchADsToSkipLevel::watchADToSkipLevel);
}

void WatchADsToSkipLevel::Start() {
    RewardWatchAdButton* button = watchADToSkipLevel.get();
    if (!button) return;
    // Neither callback captures this component, so they do not depend on its lifetime.
    button->finishWatchAdAction = [] { SkipLevelButton::SkipLevel(false); };
    button->availableActionButton = [](RewardWatchAdButton* b) { RewardAdHub::Watch(b); };
}
