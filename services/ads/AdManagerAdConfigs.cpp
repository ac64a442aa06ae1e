/*
 * Copies the network key and the four android_ unit ids from the service settings when the
 * component wakes with fromServiceSettings set; without the flag they keep the values they had, as
 * the ios_ ids do in both cases.
 */
#include "services/ads/AdManagerAdConfigs.h"

#include "engine/core/FieldCodec.h"
#include "framework/ports/ServiceSettings.h"

PR_REGISTER(AdManagerAdConfigs) {
    type.Field("fromServiceSettings", &AdManagerAdConfigs::fromServiceSettings);
}

void AdManagerAdConfigs::ApplyServiceSettings() {
    ServiceSettings s = ServiceSettings::Load();
    account_SDKKey = s.adSdkKey;
    android_InterstitialAdUnitId = s.interstitialAdUnitId;
    android_RewardedAdUnitId = s.rewardedAdUnitId;
    android_RewardedInterstitialAdUnitId = s.rewardedInterstitialAdUnitId;
    android_BannerAdUnitId = s.bannerAdUnitId;
}

void AdManagerAdConfigs::Awake() {
    if (fromServiceSettings) ApplyServiceSettings();
}
