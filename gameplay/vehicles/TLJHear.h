#pragma once
// The steered front part: it turns toward 10 degrees times the cross-platform "Horizontal" at
// 50 degrees per second, about its own y, lying at x -90.
#include "engine/core/MonoBehaviour.h"

class TLJHear : public engine::MonoBehaviour {
    PR_TYPE(TLJHear, engine::MonoBehaviour)
public:
    static constexpr float kTurn = 10;
    static constexpr float kSpeed = 50;

    float nowangel = 0;

    void Update() override;
};
