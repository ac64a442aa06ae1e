#pragma once
// The ad-mediation network as the ad wrapper sees it: set the key, initialise, ask whether it is
// initialised, open its mediation debugger; load, check and show the three full-screen kinds;
// one banner per unit made at a position, shown, hidden, destroyed, with an automatic refresh.
// Events come on the main thread, between frames, to the handlers subscribed for their kind.
//
// The installed network is the simulated one (SimulatedAdNetwork) unless another is installed.
#include <functional>
#include <string>
#include <vector>

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner };
enum class AdEventType { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, RewardReceived };
// The network's nine banner positions.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

const char* AdFormatName(AdFormat format);
const char* AdEventTypeName(AdEventType type);
const char* AdViewPositionName(AdViewPosition position);

// Text forms leave the unit id out: unit ids are settings and never reach the log.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

struct AdEvent {
    AdFormat format = AdFormat::Interstitial;
    AdEventType type = AdEventType::Loaded;
    std::string adUnitId;
    AdInfo info;
    AdError error;  // for LoadFailed and DisplayFailed
};

class AdNetwork {
public:
    using EventHandler = std::function<void(const AdEvent&)>;
    using InitHandler = std::function<void()>;

    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;

    // Subscriptions last until UnsubscribeAll (the wrapper subscribes once per run).
    void SubscribeInitialized(InitHandler handler) { initHandlers_.push_back(std::move(handler)); }
    void Subscribe(AdFormat format, AdEventType type, EventHandler handler) {
        handlers_.push_back({format, type, std::move(handler)});
    }
    void UnsubscribeAll() {
        initHandlers_.clear();
        handlers_.clear();
    }

    // The installed network; the simulated one when none was installed.
    static AdNetwork& Current();
    // nullptr restores the simulated network. The caller keeps `network` alive.
    static void Install(AdNetwork* network);

protected:
    void RaiseInitialized();
    void Raise(const AdEvent& event);

private:
    struct Subscription {
        AdFormat format;
        AdEventType type;
        EventHandler handler;
    };
    std::vector<InitHandler> initHandlers_;
    std::vector<Subscription> handlers_;
};
