#pragma once
// The ad wrapper's configuration: the network's key and the unit ids. The resource template
// "AdManagerAdConfigs" carries the component; its values come from the service settings (they
// are settings, never written into templates, never logged).
#include <string>

#include "engine/core/MonoBehaviour.h"

class AdManagerAdConfigs : public engine::MonoBehaviour {
    PR_TYPE(AdManagerAdConfigs, engine::MonoBehaviour)
public:
    static inline bool isAndroidPlatform = true;  // the android_ ids are chosen

    std::string account_SDKKey;
    std::string account_PrivacyPolicyURL;  // not read
    std::string android_InterstitialAdUnitId;
    std::string android_RewardedAdUnitId;
    std::string android_RewardedInterstitialAdUnitId;  // empty: that kind is not used
    std::string android_BannerAdUnitId;
    std::string ios_InterstitialAdUnitId, ios_RewardedAdUnitId, ios_RewardedInterstitialAdUnitId, ios_BannerAdUnitId;
    // Fill the ids from the service settings when the component wakes (the template sets it).
    bool fromServiceSettings = false;

    const std::string& SDKKey() const { return account_SDKKey; }
    const std::string& InterstitialAdUnitId() const { return GetAdUnitId(android_InterstitialAdUnitId, ios_InterstitialAdUnitId); }
    const std::string& RewardedAdUnitId() const { return GetAdUnitId(android_RewardedAdUnitId, ios_RewardedAdUnitId); }
    const std::string& RewardedInterstitialAdUnitId() const {
        return GetAdUnitId(android_RewardedInterstitialAdUnitId, ios_RewardedInterstitialAdUnitId);
    }
    const std::string& BannerAdUnitId() const { return GetAdUnitId(android_BannerAdUnitId, ios_BannerAdUnitId); }
    static const std::string& GetAdUnitId(const std::string& android, const std::string& ios) {
        return isAndroidPlatform ? android : ios;
    }

    // Takes the key and the ids from the service settings.
    void ApplyServiceSettings();
    void Awake() override;
};
