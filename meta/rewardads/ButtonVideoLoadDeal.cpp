/*
 * Polls the hub each frame and scales rather than deactivates, so Update keeps running.
 */
#include "meta/rewardads/ButtonVideoLoadDeal.h"

#include "engine/core/Transform.h"
#include "meta/rewardads/RewardAdHub.h"

PR_REGISTER(ButtonVideoLoadDeal) {}

void ButtonVideoLoadDeal::Update() {
    const float s = RewardAdHub::Ready() ? 1.0f : 0.0f;
    transform()->set_localScale(engine::Vector3(s, s, s));
}
