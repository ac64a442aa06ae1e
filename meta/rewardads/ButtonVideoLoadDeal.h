#pragma once
// Scales its object to one while a rewarded advertisement is ready and to zero otherwise.
#include "engine/core/MonoBehaviour.h"

class ButtonVideoLoadDeal : public engine::MonoBehaviour {
    PR_TYPE(ButtonVideoLoadDeal, engine::MonoBehaviour)
public:
    void Update() override;
};
