#pragma once
// A rewarded-advertisement button shown by two objects: `availableObject` while an advertisement
// is ready, `noAvailableObject` while not. Every tap counts "<analyticsKeyWord>_tap times {0}"
// (when the key word is set); a tap while ready requests the advertisement, otherwise raises
// onNoAvailable. The reward raises OnReward.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "framework/ports/SDKComponent.h"

class WatchAdButtonWithTwoStates : public SDKComponent {
    PR_TYPE(WatchAdButtonWithTwoStates, SDKComponent)
public:
    std::string analyticsKeyWord;
    bool adStateFlag = false;
    bool preAdStateFalg = true;
    engine::Handle<engine::GameObject> availableObject, noAvailableObject;
    std::function<void()> onClickWatchVideoAnalyticsAction;
    engine::UIEvent<> onNoAvailable;
    engine::UIEvent<> OnReward;

    void OnClickWatchVideo();
    // Polls readiness and re-shows when it changed, or always with ignorePreState.
    void CheckAdState(bool ignorePreState);
    void CheckVidwoAdPreloadState() { CheckAdState(false); }
    void OnRewardAdCompleted() override;

    // Sets the object's own active flag only when the object exists and the flag differs.
    static void ToggleActive(engine::GameObject* object, bool flag);

    void Awake() override;
    void Update() override;

private:
    void ShowState();
};
