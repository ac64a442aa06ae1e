#pragma once
// Shows its object only while the player's current level is 1; otherwise leaves it as set.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class TopToSell : public engine::MonoBehaviour {
    PR_TYPE(TopToSell, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> obj;
    void Start() override;
};
