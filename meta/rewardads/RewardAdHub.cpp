/*
 * Forwards readiness polls and advertisement requests to SDKManager and builds the no-ad tip in
 * one place, so the buttons need not know either service.
 */
#include "meta/rewardads/RewardAdHub.h"

#include "framework/ports/SDKComponent.h"
#include "framework/ports/SDKManager.h"
#include "framework/uikit/InfoWindowsCtrl.h"

namespace RewardAdHub {

bool Ready() { return SDKManager::Instance()->IsRewardAdReady(); }

void Watch(SDKComponent* receiver) { SDKManager::Instance()->WatchRewardAd(receiver); }

void ShowNoAdMessage(engine::GameObject* owner) {
    InfoWindowsCtrl::AddInfo(owner, InfoWindowsCtrl::notAdCheckinternet, "", true);
}

}  // namespace RewardAdHub
