#pragma once
// The script of the fire-and-land level. It counts the fires under it at the start and hides the
// landing pad under it; each fire put out is reported through FinishOneMission. After the last
// one the pad appears (with the tip "Tip4" on level 2) and the level is won by landing on it, or,
// in a level without a pad, won at once.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class FHLevelDeal : public engine::MonoBehaviour {
    PR_TYPE(FHLevelDeal, engine::MonoBehaviour)
public:
    int totalMission = 0;                     // fires still burning
    engine::Handle<engine::GameObject> park;  // the landing pad's object, or none

    static constexpr const char* kCompleteSound = "missioncomcomplete";
    static constexpr const char* kTipTemplate = "Tip4";

    void Start() override;
    void FinishOneMission();
    void ShowTip4();
};
