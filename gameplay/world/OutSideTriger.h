#pragma once
// The edge of the playable area: a collider tagged "Player" entering posts "OutSide" on the bus.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class OutSideTriger : public engine::MonoBehaviour {
    PR_TYPE(OutSideTriger, engine::MonoBehaviour)
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnEntered(engine::GameObject* other);
};
