#pragma once
// An effect that removes itself `dalaySecond` seconds (game time) after it starts.
#include "engine/core/MonoBehaviour.h"

class DelayDistroy : public engine::MonoBehaviour {
    PR_TYPE(DelayDistroy, engine::MonoBehaviour)
public:
    float dalaySecond = 10;
    void Start() override;
};
