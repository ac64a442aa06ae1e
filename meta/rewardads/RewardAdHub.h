#pragma once
// What every rewarded-advertisement button asks of the service hub, and the shared no-ad message
// (a tip of the info dialog aimed at the button's own object).
#include "engine/core/GameObject.h"

class SDKComponent;

namespace RewardAdHub {

// SDKManager::Instance()->IsRewardAdReady().
bool Ready();
// Requests the advertisement with `receiver` as the one to be paid.
void Watch(SDKComponent* receiver);
// "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION." as a tip.
void ShowNoAdMessage(engine::GameObject* owner);

}  // namespace RewardAdHub
