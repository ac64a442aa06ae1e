#pragma once
// Developer keys for the adverts (on with --dev): F7 shows the interstitial, F8 a rewarded
// advert whose reward is logged as "AdDeveloperKeys: test reward paid", F9 the mediation
// debugger (a debug panel). They go through the ad
// wrapper, so they show only what it has ready.
#include "engine/core/MonoBehaviour.h"

class AdDeveloperKeys : public engine::MonoBehaviour {
    PR_TYPE(AdDeveloperKeys, engine::MonoBehaviour)
public:
    // Makes the survivor object "AdDeveloperKeys" when on.
    static void Install(bool enabled);
    void Update() override;
};
