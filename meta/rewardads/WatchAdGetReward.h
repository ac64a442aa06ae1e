#pragma once
// A rewarded-advertisement offer with a cool-down: watch, no-ad and wait buttons; after
// `watchTimes` rewards the wait button counts `waitTime` down ("mm:ss") before watching is
// allowed again. It pays nothing itself: the scene wires OnReward. Its state is kept under
// `keyWord` + "CanWatch" / "LastReTime" / "CanWatchTimes", so two offers with one key word share
// a cool-down (an empty key word shares the shop's). A second reward report within 0.5 s of
// unscaled time is ignored.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "framework/ports/SDKComponent.h"

class WatchAdGetReward : public SDKComponent {
    PR_TYPE(WatchAdGetReward, SDKComponent)
public:
    std::string keyWord;
    engine::Handle<engine::Button> watchAdButton, waitAdButton, noAdButton;
    engine::Handle<engine::Text> text;
    int watchTimes = 3;
    float waitTime = 600;
    bool nowAdState = false;
    bool wait = false;
    double lastTime = 0;
    float keepTime = 0;
    engine::UIEvent<> OnReward;
    bool autoAddWatchAdButtonEffect = true;

    void OnWatchVideo();
    void OnRewardAdCompleted() override;

    void Start() override;
    void Update() override;

private:
    void ShowButtons();
};
