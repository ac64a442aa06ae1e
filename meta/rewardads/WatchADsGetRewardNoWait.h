#pragma once
// A rewarded-advertisement offer without a cool-down: the watch button while an advertisement is
// ready, the no-ad button while not; the reward raises OnReward (a second report within 0.5 s of
// unscaled time is ignored).
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "framework/ports/SDKComponent.h"

class WatchADsGetRewardNoWait : public SDKComponent {
    PR_TYPE(WatchADsGetRewardNoWait, SDKComponent)
public:
    engine::Handle<engine::Button> watchAdButton, noAdButton;
    bool nowAdState = false;
    float keepTime = 0;
    engine::UIEvent<> OnReward;

    void OnWatchVideo();
    void OnRewardAdCompleted() override;

    void Start() override;
    void Update() override;

private:
    void ShowButtons(bool ready);
};
