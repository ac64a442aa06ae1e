#pragma once
// The refill panel (template "OilAddCanvas"), opened by the gauge when the tank runs dry: a
// rewarded advertisement worth 50 fuel units (covered while the tank is full), the countdown to
// the next unit, and in the play scene a button to the garage. Closing it re-arms the
// empty-tank message.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ports/SDKComponent.h"
#include "meta/rewardads/RewardWatchAdButton.h"

class OilAddCanvas : public SDKComponent {
    PR_TYPE(OilAddCanvas, SDKComponent)
public:
    engine::Handle<RewardWatchAdButton> WatchReward;
    engine::Handle<engine::GameObject> watchADsMask;
    engine::Handle<engine::Text> remainTime_OneLife;
    float watchAdAwardPesent = 50;
    engine::Handle<engine::Text> watchAdAwardPesentText;
    engine::Handle<engine::GameObject> garageButton;

    // The advertisement paid: the "Buy" sound, the units, then close.
    void OnRewardSuccess();
    void Close();
    void OnGarage();

    void Start() override;
    void Update() override;
};
