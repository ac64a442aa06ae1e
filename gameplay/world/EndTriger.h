#pragma once
// The finish line: a collider tagged "Player" entering posts "MissionComplete" on the bus.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class EndTriger : public engine::MonoBehaviour {
    PR_TYPE(EndTriger, engine::MonoBehaviour)
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnEntered(engine::GameObject* other);
};
