#pragma once
// The level skip for a rewarded advertisement, on the pause and fail panels: shown (scale one)
// only while an advertisement is ready. The reward skips the level: on the last level back to
// "Cover" with no record changed, otherwise the next level unlocked and made current, the time
// scale back to 1 and the play scene loaded again.
#include "framework/ports/SDKComponent.h"

class SkipLevelButton : public SDKComponent {
    PR_TYPE(SkipLevelButton, SDKComponent)
public:
    void OnClick();
    void OnRewardAdCompleted() override;

    // The skip itself (also WatchADsToSkipLevel's); `stopSounds` silences the audio manager first.
    static void SkipLevel(bool stopSounds);

    void Update() override;
};
