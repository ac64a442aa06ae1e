#pragma once
// The twin of the "+n" reward pop that always flies to its target; it rises less and for a
// smaller share (0.8 s rise, 1.0 s flight, 0.2 s fade with the defaults).
#include "framework/ports/GetRewardAnim.h"

class FlyingMoney : public GetRewardAnim {
    PR_TYPE(FlyingMoney, GetRewardAnim)
public:
    FlyingMoney() {
        moveUpDistance = 20;
        moveUpTimePecent = 0.4f;
    }
    engine::GameObject* PlayAnim() override;
};
