#pragma once
// The real service hub behind the SDKManager port (app/ registers it). Made by the first
// SDKManager::Instance() (the splash's), it runs the start-up chain once per run, in this order:
// the ad wrapper starts the ad network; the ads-on switches are read ("IsBannerOpen",
// "IsInterstitialOpen"; nothing stored means on, a stored 0 keeps that kind off for the run);
// the promotion client is made and the "AppVersionAction" object runs the version actions; then,
// only once the network reports itself initialised, the analytics holder and the permission
// flow, and after its answer the promotion client's Init(zone, language). No time-out guards the
// chain: a network that never initialises leaves the rest unrun.
//
// A hub made again after one was destroyed reads the switches but runs no second chain.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/ports/SDKManager.h"
#include "services/hub/AppInfos.h"
#include "services/hub/PublisherInfos.h"

class ServiceHub : public SDKManager {
    PR_TYPE(ServiceHub, SDKManager)
public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    bool showHouseAdWhileNoInterstitialAds = false;
    bool isAdmobBannerOpen = true;
    bool isAdmobInterstitialOpen = true;
    engine::Handle<PublisherInfos> publisherInfos;
    engine::Handle<AppInfos> appInfos;
    engine::Handle<engine::GameObject> specialPromotBannerOptionBanenr;
    static inline const std::vector<std::string> requirePermissions{
        "android.permission.INTERNET", "android.permission.WRITE_EXTERNAL_STORAGE",
        "android.permission.READ_EXTERNAL_STORAGE"};
    static constexpr const char* dateTimeFullStringFormat = "{0}/{1:02}/{2:02} {3:02}:{4:02}:{5:02}.{6:03}";

    // The live hub when it is this type, else nullptr; never creates one.
    static ServiceHub* Current();

    void FreashSDKComponents();
    bool CheckIfEnableCashAd_Banner();
    bool CheckIfEnableCashAd_Interstitial();
    bool CheckIfEnableCashAd_RewardVideo();
    bool CheckIfEnableMoregameInterstitial();
    bool CheckIfEnableRewardAdInterstitial();
    void OpenAdMobeBannerAllTheTime();
    void OpenAdMobeInterstitialAllTheTime();

    // Whole seconds from 1970-01-01 00:00 UTC to now (the engine's clock), fraction cut off.
    static int64_t TotalSecondFormTimeStart();
    // Whole seconds from `start` to `now`, truncated toward zero (negative spans too).
    static int64_t TotalSecondFormTimeStart(DateTime now, DateTime start);
    // "2024/01/05 03:04:05.007"
    static std::string DateTimeToFullString(DateTime dateTime);

    // Tests: the next hub runs the chain again.
    static void ResetChainForTests() { chainStarted_ = false; }

protected:
    void OnHubAwake() override;

private:
    void CheckInitAdSDK();
    void InitAdOpenState();
    void CheckRequireItems();
    static void InitAdFinish();
    static void CheckPermissionFinish();
    static void InitPromotSystem();

    static inline bool chainStarted_ = false;
};
