/*
 * Polls three function keys every frame and hands a press on to the live ad manager, from an
 * object that survives scene loads.
 */
#include "services/ads/AdDeveloperKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "services/ads/AdManager.h"

using namespace engine;

PR_REGISTER(AdDeveloperKeys) {}

void AdDeveloperKeys::Install(bool enabled) {
    if (!enabled) return;
    GameObject* go = GameObject::Create("AdDeveloperKeys");
    DontDestroyOnLoad(go);
    go->AddComponent<AdDeveloperKeys>();
}

void AdDeveloperKeys::Update() {
    // UnSafeInstance() only looks up a manager and never builds one, so the keys do nothing until
    // one is live.
    AdManager* ads = AdManager::UnSafeInstance();
    if (!ads) return;
    if (Input::GetKeyDown(KeyCode::F7)) ads->ShowInterstitialAds();
    if (Input::GetKeyDown(KeyCode::F8)) ads->ShowRewardAd([] { Log::Info("AdDeveloperKeys: test reward paid"); });
    if (Input::GetKeyDown(KeyCode::F9)) ads->validateIntegration();
}
