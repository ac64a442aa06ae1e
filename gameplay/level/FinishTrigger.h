#pragma once
// A finish line: the player's vehicle (tag "Player") entering it ends the drive on the level rule.
#include "engine/core/MonoBehaviour.h"

class FinishTrigger : public engine::MonoBehaviour {
    PR_TYPE(FinishTrigger, engine::MonoBehaviour)
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
