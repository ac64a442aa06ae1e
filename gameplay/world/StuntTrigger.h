#pragma once
// A ramp or ring that reports its stunt when the player's car comes in, and with `slowMode`
// slows the game for a moment as anything solid comes in. A car has several tagged colliders: the
// first one in reports, the others only count, so one pass is one event.
#include <string>

#include "engine/core/MonoBehaviour.h"

class StuntTrigger : public engine::MonoBehaviour {
    PR_TYPE(StuntTrigger, engine::MonoBehaviour)
public:
    std::string stuntName;
    float keepTime = 1;
    bool slowMode = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static constexpr float kSlowTime = 0.5f;

private:
    int playerCollidersInside_ = 0;
    int solidCollidersInside_ = 0;
};
