#include "meta/rewards/FlyingMoney.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(FlyingMoney) {
    type.Method("PlayAnim", &FlyingMoney::PlayAnim);
}

engine::GameObject* FlyingMoney::PlayAnim() {
    isMoneyReward = true;  // no switch of its own: it always flies
    return GetRewardAnim::PlayAnim();
}
