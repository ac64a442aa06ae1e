#pragma once
// The shop's rewarded-advertisement offer: 1000 coins per reward, then, after the third, a
// 600 s wait shown in whole minutes. It shows its state through the named tweens "WatchAd"
// (ready), "NoAdToWatch" (nothing to show) and "Wait" (cool-down, and after each reward until
// the next advertisement is ready). Its state is the preference keys "CanWatch", "LastReTime"
// and "CanWatchTimes", so it lasts across runs.
#include "engine/ui/Text.h"
#include "framework/ports/SDKComponent.h"

class ShopWacthAd : public SDKComponent {
    PR_TYPE(ShopWacthAd, SDKComponent)
public:
    static constexpr int kWatchTimes = 3;
    static constexpr float kWaitTime = 600;

    bool nowAdState = false;
    bool wait = false;
    double lastTime = 0;
    engine::Handle<engine::Text> text;  // minutes left
    int coinCount = 1000;

    void OnWatchVideo();
    void OnRewardAdCompleted() override;

    void Start() override;
    void Update() override;

private:
    // "WatchAd" shown and "NoAdToWatch" hidden when ready, the reverse when not; "Wait" hidden.
    void ShowReadiness(bool ready);
};
