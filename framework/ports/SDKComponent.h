#pragma once
// Base of every component that receives the service hub's answers (the title screen, the garage,
// the unlock panel, the fuel clock, the rewarded-advertisement buttons...). All answers are
// empty here; the game's screens override OnRewardAdCompleted, which the hub calls once per
// rewarded advertisement that paid its reward.
#include "engine/core/MonoBehaviour.h"

class SDKComponent : public engine::MonoBehaviour {
    PR_TYPE(SDKComponent, engine::MonoBehaviour)
public:
    virtual void FreashData() {}
    virtual void TwPostSucceeded() {}
    virtual void FBPostSucceeded() {}
    virtual void OnRewardAdCompleted() {}
};
