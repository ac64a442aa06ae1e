#pragma once
// A local ad-mediation network: what the game's ad wrapper talks to on this machine. Headless,
// every advert follows a script (tests set it; the developer settings "Settings/adnetwork" give
// the defaults: initialised after 0.5 s, loads succeeding after 1 s, adverts closing in the next
// frame, rewarded ones paying first). In a window the adverts are test screens drawn above every
// canvas (SimulatedAdScreen), closed by the player; a rewarded one pays only when its countdown
// has run before the close. Delays run on real time, events arrive in the network's Update,
// never inside the call that caused them.
//
//   SimulatedAdNetwork::script().initMode = SimulatedAdNetwork::InitMode::AfterFrames;
//   SimulatedAdNetwork::script().loads[AdFormat::Interstitial].push_back({false, 204});
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "services/ads/AdNetwork.h"

class SimulatedAdNetwork : public AdNetwork {
public:
    enum class InitMode { AfterDelay, AfterFrames, InsideCall, Never };
    enum class ShowOutcome { RewardThenClose, CloseOnly, DisplayFailure, TwoRewards };
    struct LoadOutcome {
        bool success = true;
        int errorCode = 0;
        std::optional<float> delay;  // real seconds; none: the script's loadDelay
    };
    struct Script {
        InitMode initMode = InitMode::AfterDelay;
        float initDelay = 0.5f;
        int initFrames = 1;
        float loadDelay = 1.0f;
        // Consumed one per load of the kind; when empty a load succeeds after loadDelay.
        std::map<AdFormat, std::deque<LoadOutcome>> loads;
        // Consumed one per show of the kind; when empty interstitials close and rewarded kinds
        // pay, then close.
        std::map<AdFormat, std::deque<ShowOutcome>> shows;
        float bannerRefreshInterval = 10.0f;  // a failed banner load is tried again after this
        float rewardedCountdown = 5.0f;       // window: seconds a rewarded advert must be watched
        // Adverts wait for the player on test screens; none: exactly when a window is open.
        std::optional<bool> interactive;
    };

    struct BannerState {
        std::string adUnitId;
        AdViewPosition position = AdViewPosition::TopCenter;
        bool created = false, visible = false, loaded = false, autoRefresh = false;
        int createCount = 0, destroyCount = 0;
    };

    static SimulatedAdNetwork& Get();
    // The script in use (read from the developer settings on first use).
    static Script& script();
    // Back to the developer settings' defaults: no state, no pending events, no subscriptions.
    static void Reset();

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void ShowMediationDebugger() override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;

    // Tests: an event as if from the network, delivered in the next frame.
    void Emit(const AdEvent& event);
    // Whether the SDK key was set (the key itself is never kept where a log could show it).
    bool hasSdkKey() const { return hasSdkKey_; }
    int loadCount(AdFormat format) const;
    int showCount(AdFormat format) const;
    const BannerState& banner() const { return banner_; }
    bool mediationDebuggerOpen() const { return debuggerPanel_ != 0; }
    // The full-screen advert on screen (window), if any.
    bool showingAdvert() const { return showing_.has_value(); }

    // The test screen's close button: ends the advert on screen; a rewarded one pays when
    // `watchedToEnd`.
    void CloseShownAdvert(bool watchedToEnd);

    // The driver's frame: delivers the events that are due.
    void Tick();

private:
    struct Pending {
        double due;             // real time
        int afterFrame;         // delivered in a later frame than this one
        int bannerGeneration;   // -1: not a banner event
        bool init = false;
        AdEvent event;
    };
    struct Shown {
        AdFormat format;
        std::string adUnitId;
    };
    void Queue(AdEvent event, float delay, int bannerGeneration = -1);
    void StartBannerLoad();
    void EnsureDriver();
    bool Interactive() const;
    AdEvent MakeEvent(AdFormat format, AdEventType type, const std::string& adUnitId) const;

    bool initialized_ = false, initRequested_ = false, hasSdkKey_ = false;
    int initDueFrame_ = -1;
    std::vector<Pending> pending_;
    std::map<std::pair<AdFormat, std::string>, bool> ready_;
    std::map<AdFormat, int> loads_, shows_;
    BannerState banner_;
    int bannerGeneration_ = 0;
    std::optional<Shown> showing_;
    int debuggerPanel_ = 0;
    engine::Handle<engine::MonoBehaviour> driver_;
};

// Runs the simulated network's frame; lives on the survivor object "SimulatedAdNetwork".
class SimulatedAdNetworkDriver : public engine::MonoBehaviour {
    PR_TYPE(SimulatedAdNetworkDriver, engine::MonoBehaviour)
public:
    void Update() override;
};
