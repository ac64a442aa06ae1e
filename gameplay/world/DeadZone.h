#pragma once
// A place the player's vehicle must not reach: a parking probe entering fails the level
// ("Accident!") through the level rule.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"

class DeadZone : public engine::MonoBehaviour {
    PR_TYPE(DeadZone, engine::MonoBehaviour)
public:
    engine::Color color{1, 0, 0, 0.3f};  // the outline drawn while authoring

    void OnTriggerEnter(engine::Collider* other) override;
    void OnEntered(engine::GameObject* other);
};
