#pragma once
// The ad wrapper: the only component that talks to the ad network. One long-lived object made
// from the resource template "AdManager", its configuration from "AdManagerAdConfigs". It starts
// the network once for the service hub and reports back once it is initialised; keeps one
// interstitial, one rewarded and one rewarded interstitial loaded (reloaded after a display
// failure or a close, failed loads retried after 2, 4, ... 64 s of game time); shows a rewarded
// advert, preferring the plain rewarded kind, paying the one stored callback once; keeps one
// banner, made again when its options change, hidden while any lock holder holds it.
//
// Unit ids are settings: log lines name a unit by its kind ("interstitial unit"), never its id.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "services/ads/AdManagerAdConfigs.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/BannerShowOptions.h"

class AdManager : public engine::MonoBehaviour {
    PR_TYPE(AdManager, engine::MonoBehaviour)
public:
    // A callback with the method name it stands for (log lines name it).
    struct NamedCallback {
        std::function<void()> fn;
        std::string name;
        explicit operator bool() const { return static_cast<bool>(fn); }
    };

    static constexpr const char* kTemplatePath = "AdManager";
    static constexpr const char* kConfigPath = "AdManagerAdConfigs";

    engine::Handle<AdManagerAdConfigs> adConfig;
    bool autoRefetchWhileFetchFail = true;  // shown by tools; failed loads are always retried
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    bool showDebugLog = true;
    std::vector<engine::Handle<engine::GameObject>> lockBannerItems;
    static inline bool isBannerWantShowNow = false;
    static inline bool bannerLoaded = false;
    static inline BannerShowOptions preBannerShowOptions{AdViewPosition::TopCenter, PromotSystem::PromotBannerType::SmartBanner};
    bool inited_AdInstance = false;
    bool inited_AdSDK = false;
    std::function<void()> rewardVideoCompleteCallBack;
    std::string preBannerShowOptionsInfos;
    std::function<void(const std::string&)> additionLogInfo;

    // The live wrapper; made from its template on the first call only. Nullptr when the template
    // is missing (one error naming it) or after the made wrapper was destroyed.
    static AdManager* Instance();
    static AdManager* UnSafeInstance();
    // Tests: forget the wrapper and the static state, so the next Instance() makes one again.
    static void ResetStatics();

    void InitAdSDK(NamedCallback finishCallback);
    void validateIntegration();
    void FetchAds();
    void FetchIntrstitialAd();

    static bool IsInterstitialAdReady();
    void ShowInterstitialAds();
    static bool IsRewardAdReady() { return IsRewardAdReady(0); }
    static bool IsRewardAdReady(int kind);
    void ShowRewardAd(std::function<void()> rewardCallback);
    void CompleteRewardVideo();
    bool allowRewardInterstitialAd() const;

    void ShowBannerAd();
    void ShowBannerAd(const BannerShowOptions& options);
    void HideBannerAd();
    void DestroyBannerAd();
    void LoadBanner(const BannerShowOptions& options, bool hide);
    void FetchBannerAd();
    static void LockBanner(engine::GameObject* item);
    static void UnLockBanner(engine::GameObject* item);
    static bool IsBannerAdReady(const BannerShowOptions& options);
    static bool IsBannerAdReady() { return IsBannerAdReady(preBannerShowOptions); }
    static bool IsWantShowShowBanner() { return isBannerWantShowNow; }
    static bool IsWaitingLoadingBanner();
    static bool IsInShowingBanner();
    static bool HasLockByItems();
    static bool IsWaitingBySpecialItem(engine::GameObject* item);
    static AdViewPosition preBannerPosition() { return preBannerShowOptions.Position; }
    static PromotSystem::PromotBannerType preBannerSize() { return preBannerShowOptions.Size; }

    static float GetRetryDelay(int attempt);
    static bool CompareShowOptions(const BannerShowOptions& a, const BannerShowOptions& b) { return a == b; }
    static void CopyShowOptions(const BannerShowOptions& from) { preBannerShowOptions = from; }
    static std::string GetOptionsInfo(const BannerShowOptions& o) { return o.GetOptionsInfo(); }

    // The wrapper's log: "AdManager.<text> --> Time:<real seconds>", also to additionLogInfo.
    void AppendLog(const std::string& text);
    // Formats "{0}"-style text first; a failing format is reported and the raw format logged.
    template <class... A>
    void AppendLog(const std::string& format, const A&... args) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        AppendLogFormatted(format, store, sizeof...(A));
    }
    // How a unit appears in the log: its kind, never its id.
    std::string UnitLabel(const std::string& adUnitId) const;

    // Load operations (also called by name after a retry delay).
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void AppendLogFormatted(const std::string& format, const fmt::dynamic_format_arg_store<fmt::format_context>& store,
                            size_t count);
    void OnSdkInitialized();
    void Subscribe();
    bool KnownUnit(const AdEvent& e, const std::string& expected);
    void OnFullScreenEvent(const AdEvent& e);
    void OnBannerEvent(const AdEvent& e);
    // Counts a failed load and calls `method` after the doubling delay; returns the delay.
    float RetryLoad(int& counter, const char* method);
    static void DropDeadLocks();
    const std::string& UnitFor(AdFormat format) const;

    NamedCallback finishCallback_;
    bool subscribed_ = false;
    // The full-screen kind this wrapper has on screen (a reward outside a show is ignored).
    std::optional<AdFormat> showing_;
    static inline engine::Single<AdManager> _instance;
    static inline bool firstInit = true;
};
