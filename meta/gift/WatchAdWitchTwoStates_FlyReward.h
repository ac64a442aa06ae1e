#pragma once
// The gift dialog's watch button: `availableObject` while an advert is ready, `noAvailableObject`
// while not, re-shown when the polled readiness changes. A tap while ready requests the advert
// with this button as receiver, otherwise raises onNoAvailable; the reward raises OnReward.
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "framework/ports/SDKComponent.h"

class WatchAdWitchTwoStates_FlyReward : public SDKComponent {
    PR_TYPE(WatchAdWitchTwoStates_FlyReward, SDKComponent)
public:
    bool adStateFlag = false;
    bool preAdStateFalg = true;
    engine::Handle<engine::GameObject> availableObject, noAvailableObject;
    engine::UIEvent<> onNoAvailable;
    engine::UIEvent<> OnReward;

    void OnClickWatchVideo();
    void OnRewardAdCompleted() override;
    void Awake() override;
    void Update() override;

private:
    void Poll(bool always);
};
