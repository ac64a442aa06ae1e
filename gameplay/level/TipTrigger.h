#pragma once
// A tip placed in a level: once the player's parking probe is in its zone centre it schedules the
// tip after `delayTime` seconds of game time (so a pause holds it back), and shows it once. While
// the tip shows, a freeze lock of the trigger's own holds the game; a tap after the first second
// closes it and takes only that lock away.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "gameplay/world/ParkTriger.h"

class TipTrigger : public engine::MonoBehaviour {
    PR_TYPE(TipTrigger, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> tip;
    engine::Handle<ParkTriger> areaTrigger;
    float delayTime = 1;
    bool readOver = false;
    bool DoOnce = true;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowTip();
};
