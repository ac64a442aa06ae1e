/*
 * Runs the adverts through AdNetwork: a single manager object starts the SDK, loads and shows
 * full-screen adverts and the banner, and pays out rewards. Control goes from Instance() to
 * InitAdSDK(); once the network reports itself initialized, the manager subscribes to its events
 * and requests the first loads. After that the events drive it: a closed advert leads to a new
 * load, a failed load to a delayed retry, a reward to the stored callback. The banner's wish,
 * loaded flag and last options are static, while the objects that lock it are listed in the
 * manager.
 */
#include "services/ads/AdManager.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/ports/LongLivedComponent.h"

using namespace engine;

// RetryLoad() hands three of these method names to Invoke() as strings, so a rename here has to be
// matched in OnFullScreenEvent().
PR_REGISTER(AdManager) {
    type.Field("showDebugLog", &AdManager::showDebugLog);
    type.Field("autoRefetchWhileFetchFail", &AdManager::autoRefetchWhileFetchFail);
    type.Method("LoadInterstitial", &AdManager::LoadInterstitial);
    type.Method("LoadRewardedAd", &AdManager::LoadRewardedAd);
    type.Method("LoadRewardedInterstitialAd", &AdManager::LoadRewardedInterstitialAd);
    type.Method("FetchAds", &AdManager::FetchAds);
    type.Method("FetchIntrstitialAd", &AdManager::FetchIntrstitialAd);
    type.Method("validateIntegration", &AdManager::validateIntegration);
}

namespace {
std::string Time3() { return FloatToString(Time::realtimeSinceStartup()); }
}  // namespace

AdManager* AdManager::UnSafeInstance() {
    return _instance.live();
}

// Tries three sources in order: the live instance, a live manager already among the loaded
// objects, then the resource template. The template gets one attempt, because firstInit is cleared
// before loading; after a failure, later calls return null unless a manager turns up in the scan
// or ResetStatics() runs.
AdManager* AdManager::Instance() {
    if (AdManager* m = UnSafeInstance()) return m;
    for (AdManager* m : FindObjectsOfType<AdManager>())
        if (ports::IsLive(m)) {
            _instance = m;
            firstInit = false;
            m->gameObject()->set_name("AdManager");
            return m;
        }
    if (!firstInit) return nullptr;
    firstInit = false;
    std::shared_ptr<Template> t;
    if (Resources::Exists(kTemplatePath, {".json"})) t = Resources::Load<Template>(kTemplatePath);
    if (!t) {
        Log::Error("AdManager: the resource template \"AdManager\" is missing; no ads in this run");
        return nullptr;
    }
    GameObject* go = Instantiate(t);
    AdManager* m = go ? go->GetComponentInChildren<AdManager>(true) : nullptr;
    if (!m) {
        Log::Error("AdManager: the resource template \"AdManager\" carries no AdManager; no ads in this run");
        if (go) Destroy(go);
        return nullptr;
    }
    go->set_name("AdManager");
    // Awake() may already have claimed _instance during Instantiate(), so the new component is
    // stored only if nothing live is there.
    if (!_instance.live()) _instance = m;
    return _instance.get();
}

// Puts the static state back to its starting values. Setting firstInit to true lets Instance() use
// the template again, and clearing bannerLoaded makes the next ShowBannerAd() create a banner
// instead of relying on an earlier one.
void AdManager::ResetStatics() {
    _instance = nullptr;
    firstInit = true;
    isBannerWantShowNow = false;
    bannerLoaded = false;
    preBannerShowOptions = BannerShowOptions(AdViewPosition::TopCenter, PromotSystem::PromotBannerType::SmartBanner);
}

void AdManager::Awake() {
    AdManager* current = _instance.live();
    // Comparing with this matters because Instance() can store a manager in _instance before its
    // Awake() runs; that one must not be taken for a duplicate. A real duplicate destroys its
    // whole object and returns before it touches any shared state.
    if (inited_AdInstance || (current && current != this)) {
        Destroy(gameObject());
        return;
    }
    inited_AdInstance = true;
    _instance = this;
    DontDestroyOnLoad(gameObject());
    // A configuration that is already assigned wins. Otherwise one is created from its template as
    // a child of this object, so it lives as long as the manager. If that fails too, adConfig
    // stays empty and InitAdSDK() reports it.
    if (!adConfig.get()) {
        if (Resources::Exists(kConfigPath, {".json"}))
            if (auto t = Resources::Load<Template>(kConfigPath))
                if (GameObject* go = Instantiate(t, transform())) adConfig = go->GetComponentInChildren<AdManagerAdConfigs>(true);
    }
}

void AdManager::OnDestroy() {
    _instance.Release(this);
}

// Both the log and the additionLogInfo listener depend on showDebugLog; with it off, the listener
// gets nothing either.
void AdManager::AppendLog(const std::string& text) {
    if (!showDebugLog) return;
    std::string line = "AdManager." + text + " --> Time:" + Time3();
    Log::Info(line);
    if (additionLogInfo) additionLogInfo(line);
}

// Formats at run time, so a format that doesn't fit its arguments throws. The exception is caught
// here and the raw format text is logged instead, which keeps a bad log line from breaking the ad
// flow around it.
void AdManager::AppendLogFormatted(const std::string& format,
                                   const fmt::dynamic_format_arg_store<fmt::format_context>& store, size_t count) {
    std::string text;
    try {
        text = fmt::vformat(format, store);
    } catch (const std::exception& e) {
        Log::Error("AdManager.AppendLog: format (" + format + ") with " + std::to_string(count) +
                   " arguments failed: " + e.what());
        AppendLog(format);
        return;
    }
    AppendLog(text);
}

// Gives the log a readable label in place of the unit id. The first match wins, so if two formats
// shared an id, the label would be that of the earlier comparison.
std::string AdManager::UnitLabel(const std::string& adUnitId) const {
    if (adUnitId.empty()) return "";
    if (const AdManagerAdConfigs* c = adConfig.get()) {
        if (adUnitId == c->InterstitialAdUnitId()) return "interstitial unit";
        if (adUnitId == c->RewardedAdUnitId()) return "rewarded unit";
        if (adUnitId == c->RewardedInterstitialAdUnitId()) return "rewarded interstitial unit";
        if (adUnitId == c->BannerAdUnitId()) return "banner unit";
    }
    return "unknown unit";
}

const std::string& AdManager::UnitFor(AdFormat format) const {
    // The function returns a reference, so the "no configuration" answer needs a string that
    // outlives the call.
    static const std::string none;
    const AdManagerAdConfigs* c = adConfig.get();
    if (!c) return none;
    switch (format) {
        case AdFormat::Interstitial: return c->InterstitialAdUnitId();
        case AdFormat::Rewarded: return c->RewardedAdUnitId();
        case AdFormat::RewardedInterstitial: return c->RewardedInterstitialAdUnitId();
        case AdFormat::Banner: return c->BannerAdUnitId();
    }
    return none;
}

// The rewarded interstitial is optional: leaving its unit id empty in the configuration turns the
// format off for loading and for readiness checks.
bool AdManager::allowRewardInterstitialAd() const { return !UnitFor(AdFormat::RewardedInterstitial).empty(); }

void AdManager::InitAdSDK(NamedCallback finishCallback) {
    AppendLog("InitAdSDK. finishCallback:({0})", finishCallback ? (finishCallback.name.empty() ? std::string("Action") : finishCallback.name) : std::string("Null"));
    // The flag is set when the start is requested, not when the SDK is ready. It lets only the
    // first call through, and the other methods use it as their gate.
    if (inited_AdSDK) return;
    inited_AdSDK = true;
    if (!adConfig.get()) {
        Log::Error("AdManager: the configuration \"AdManagerAdConfigs\" is missing; the \"AdManager\" wrapper can't start the ad SDK");
        return;
    }
    AppendLog("{0} InitAdSDK", std::string("AdManager"));
    finishCallback_ = std::move(finishCallback);
    AdNetwork& network = AdNetwork::Current();
    Handle<AdManager> self(this);
    // The handler is registered before InitializeSdk(), so it can't miss the result even if the
    // network answers during that call. It holds a Handle and checks it, so an event that comes
    // after the manager is gone does nothing.
    network.SubscribeInitialized([self] {
        if (AdManager* m = self.get()) m->OnSdkInitialized();
    });
    network.SetSdkKey(adConfig->SDKKey());
    network.InitializeSdk();
}

void AdManager::OnSdkInitialized() {
    AppendLog("AdSDK Initialized");
    // Subscribing comes before the loads, or a quick Loaded or LoadFailed event would reach nobody
    // and the retry chain would not start.
    Subscribe();
    LoadInterstitial();
    LoadRewardedAd();
    LoadRewardedInterstitialAd();
    if (finishCallback_) {
        // The callback is moved out and its slot cleared before the call, so it runs once even if
        // initialization is reported again. At this point the first loads have been requested, but
        // need not have finished.
        NamedCallback cb = std::move(finishCallback_);
        finishCallback_ = {};
        cb.fn();
    }
}

void AdManager::Subscribe() {
    // A second subscription would deliver each event twice, which would double the retry counts
    // and the reloads.
    if (subscribed_) return;
    subscribed_ = true;
    AdNetwork& network = AdNetwork::Current();
    Handle<AdManager> self(this);
    auto full = [self](const AdEvent& e) {
        if (AdManager* m = self.get()) m->OnFullScreenEvent(e);
    };
    for (AdEventType t : {AdEventType::Loaded, AdEventType::LoadFailed, AdEventType::DisplayFailed, AdEventType::Hidden})
        network.Subscribe(AdFormat::Interstitial, t, full);
    for (AdFormat f : {AdFormat::Rewarded, AdFormat::RewardedInterstitial})
        for (AdEventType t : {AdEventType::Loaded, AdEventType::LoadFailed, AdEventType::DisplayFailed,
                              AdEventType::Displayed, AdEventType::Clicked, AdEventType::Hidden, AdEventType::RewardReceived})
            network.Subscribe(f, t, full);
    auto banner = [self](const AdEvent& e) {
        if (AdManager* m = self.get()) m->OnBannerEvent(e);
    };
    for (AdEventType t : {AdEventType::Loaded, AdEventType::LoadFailed, AdEventType::Clicked})
        network.Subscribe(AdFormat::Banner, t, banner);
}

void AdManager::validateIntegration() {
    // Asks the network itself, because inited_AdSDK is already true while the SDK is still
    // starting.
    bool initialized = AdNetwork::Current().IsInitialized();
    AppendLog("Show Mediation Debugger. isInitialized:({0})", BoolToString(initialized));
    if (initialized) AdNetwork::Current().ShowMediationDebugger();
}

// Covers the interstitial and the banner only; the rewarded formats are reloaded from their own
// events in OnFullScreenEvent().
void AdManager::FetchAds() {
    if (!inited_AdSDK) return;
    LoadInterstitial();
    FetchBannerAd();
}

void AdManager::FetchIntrstitialAd() {
    if (!inited_AdSDK) return;
    LoadInterstitial();
}

// Doubles the wait with each attempt: 1 gives 2 seconds, 3 gives 8, and 6 or more gives 64. The
// clamp sets that ceiling and also keeps the shift in range for a negative or very large count.
float AdManager::GetRetryDelay(int attempt) { return static_cast<float>(1 << std::clamp(attempt, 0, 6)); }

void AdManager::LoadInterstitial() {
    if (!inited_AdSDK) return;
    const std::string& unit = UnitFor(AdFormat::Interstitial);
    AppendLog("LoadInterstitial. adUnitId:({0})", UnitLabel(unit));
    AdNetwork::Current().Load(AdFormat::Interstitial, unit);
}

void AdManager::LoadRewardedAd() {
    if (!inited_AdSDK) return;
    AdNetwork::Current().Load(AdFormat::Rewarded, UnitFor(AdFormat::Rewarded));
}

void AdManager::LoadRewardedInterstitialAd() {
    if (!inited_AdSDK) return;
    const std::string& unit = UnitFor(AdFormat::RewardedInterstitial);
    AppendLog("LoadRewardedInterstitialAd  allowRewardInterstitialAd:({0}). adUnitId:({1})",
              BoolToString(allowRewardInterstitialAd()), UnitLabel(unit));
    if (!allowRewardInterstitialAd()) return;
    AdNetwork::Current().Load(AdFormat::RewardedInterstitial, unit);
}

bool AdManager::IsInterstitialAdReady() {
    AdManager* m = UnSafeInstance();
    if (!m || !m->inited_AdSDK) return false;
    return AdNetwork::Current().IsReady(AdFormat::Interstitial, m->UnitFor(AdFormat::Interstitial));
}

void AdManager::ShowInterstitialAds() {
    if (!inited_AdSDK) return;
    bool ready = IsInterstitialAdReady();
    AppendLog("ShowInterstitialAds, readyFlag:({0})", BoolToString(ready));
    if (!ready) return;
    showing_ = AdFormat::Interstitial;
    AdNetwork::Current().Show(AdFormat::Interstitial, UnitFor(AdFormat::Interstitial));
}

// The kind picks the question: 0 asks for either format, 1 for the rewarded advert, 2 for the
// rewarded interstitial. Other values give false.
bool AdManager::IsRewardAdReady(int kind) {
    AdManager* m = UnSafeInstance();
    if (!m || !m->inited_AdSDK) return false;
    AdNetwork& n = AdNetwork::Current();
    bool rewarded = n.IsReady(AdFormat::Rewarded, m->UnitFor(AdFormat::Rewarded));
    bool rewardedInterstitial = m->allowRewardInterstitialAd() &&
                                n.IsReady(AdFormat::RewardedInterstitial, m->UnitFor(AdFormat::RewardedInterstitial));
    switch (kind) {
        case 0: return rewarded || rewardedInterstitial;
        case 1: return rewarded;
        case 2: return rewardedInterstitial;
        default: return false;
    }
}

void AdManager::ShowRewardAd(std::function<void()> rewardCallback) {
    if (!inited_AdSDK) return;
    // Stored before Show(), so the callback is in place whenever the reward event arrives. A new
    // call replaces the callback of the one before.
    rewardVideoCompleteCallBack = std::move(rewardCallback);
    bool rewarded = IsRewardAdReady(1);
    bool rewardedInterstitial = IsRewardAdReady(2);
    AppendLog("ShowRewardVideo. rewardAd:({0}), readyFlag_rewardInterstitialAd:({1})", BoolToString(rewarded),
              BoolToString(rewardedInterstitial));
    // The rewarded advert has priority; the rewarded interstitial is the fallback. showing_ is set
    // before Show() because OnFullScreenEvent() accepts a reward only for the format recorded
    // there.
    if (rewarded) {
        showing_ = AdFormat::Rewarded;
        AdNetwork::Current().Show(AdFormat::Rewarded, UnitFor(AdFormat::Rewarded));
    } else if (rewardedInterstitial) {
        showing_ = AdFormat::RewardedInterstitial;
        AdNetwork::Current().Show(AdFormat::RewardedInterstitial, UnitFor(AdFormat::RewardedInterstitial));
    }
}

void AdManager::CompleteRewardVideo() {
    AppendLog("ShowRewardVideo : Complete  ");
    if (!rewardVideoCompleteCallBack) return;
    // Moving the callback to a local first lets it call ShowRewardAd() itself: the new callback
    // then goes into an empty slot and isn't wiped afterwards.
    auto cb = std::move(rewardVideoCompleteCallBack);
    rewardVideoCompleteCallBack = nullptr;  // a second reward finds the slot empty
    cb();
}

// An empty expected id rejects the event even when the event's id is empty too, so a format
// without a configured unit is ignored altogether.
bool AdManager::KnownUnit(const AdEvent& e, const std::string& expected) {
    if (!expected.empty() && e.adUnitId == expected) return true;
    Log::Warning(std::string("AdManager: ") + AdFormatName(e.format) + " " + AdEventTypeName(e.type) +
                 " event for an unknown unit ignored");
    return false;
}

// Counts before it computes the delay, so the first failure waits 2 seconds, the second 4 and the
// third 8. The counter is passed by reference because each format keeps its own.
float AdManager::RetryLoad(int& counter, const char* method) {
    ++counter;
    float delay = GetRetryDelay(counter);
    Invoke(method, delay);  // game time: waits while the time scale is 0
    return delay;
}

void AdManager::OnFullScreenEvent(const AdEvent& e) {
    if (!KnownUnit(e, UnitFor(e.format))) return;
    std::string unit = UnitLabel(e.adUnitId);
    std::string info = e.info.ToString();
    // A reward counts only while showing_ holds its format. One for another format, or one that
    // comes after Hidden or DisplayFailed has cleared showing_, is logged and dropped without
    // using up the callback.
    if (e.type == AdEventType::RewardReceived && showing_ != e.format) {
        Log::Warning(std::string("AdManager: a reward for a ") + AdFormatName(e.format) + " advert that is not on screen ignored");
        return;
    }
    if (e.type == AdEventType::Hidden || e.type == AdEventType::DisplayFailed)
        if (showing_ == e.format) showing_.reset();
    switch (e.format) {
        case AdFormat::Interstitial:
            switch (e.type) {
                case AdEventType::Loaded:
                    AppendLog("InterstitialAdReadyEvent, adUnitId:({0}). adInfo:\n{1}", unit, info);
                    // A success starts the backoff over: after four failures in a row the wait was
                    // 16 seconds, but the next failure waits 2 again.
                    interstitialRetryAttempt = 0;
                    break;
                case AdEventType::LoadFailed: {
                    float delay = RetryLoad(interstitialRetryAttempt, "LoadInterstitial");
                    AppendLog("Interstitial adUnitId:({0}) failed to load. retryAttempt:({1}), retry in {2} s. error:\n{3}", unit,
                              interstitialRetryAttempt, FloatToString(delay), e.error.ToString());
                    break;
                }
                case AdEventType::DisplayFailed:
                    AppendLog("Interstitial adUnitId:({0}), failed to display with error: \n{1}", unit, e.error.code);
                    // The load itself had worked, so a replacement is requested at once, without
                    // the backoff and without touching the retry counter.
                    LoadInterstitial();
                    break;
                case AdEventType::Hidden:
                    AppendLog("Interstitial adUnitId:({0}) dismissed. adInfo:\n{1}", unit, info);
                    LoadInterstitial();
                    break;
                default: break;
            }
            break;
        case AdFormat::Rewarded:
            switch (e.type) {
                case AdEventType::Loaded:
                    AppendLog("Rewarded ad:({0}) loaded. adInfo:\n{1}", unit, info);
                    rewardedRetryAttempt = 0;
                    break;
                case AdEventType::LoadFailed:
                    RetryLoad(rewardedRetryAttempt, "LoadRewardedAd");
                    AppendLog("Rewarded ad:({0}) failed to load with error : \n({1})", unit, e.error.ToString());
                    break;
                case AdEventType::DisplayFailed:
                    AppendLog("Rewarded ad:({0}) failed to display with error : \n({1})", unit, e.error.ToString());
                    LoadRewardedAd();
                    break;
                case AdEventType::Displayed: AppendLog("Rewarded ad:({0}) displayed. adInfo:\n{1}", unit, info); break;
                case AdEventType::Clicked: AppendLog("Rewarded ad:({0}) clicked", unit); break;
                case AdEventType::Hidden:
                    AppendLog("Rewarded ad:({0}) dismissed. adInfo:\n{1}", unit, info);
                    LoadRewardedAd();
                    break;
                case AdEventType::RewardReceived:
                    AppendLog("RewardedVideoAdRewardedEvent, adUnitId:({0}). adInfo:\n{1}", unit, info);
                    CompleteRewardVideo();
                    break;
            }
            break;
        case AdFormat::RewardedInterstitial:
            switch (e.type) {
                case AdEventType::Loaded:
                    AppendLog("Rewarded interstitial ad:({0}) loaded. adInfo:\n{1}", unit, info);
                    rewardedInterstitialRetryAttempt = 0;
                    break;
                case AdEventType::LoadFailed:
                    RetryLoad(rewardedInterstitialRetryAttempt, "LoadRewardedInterstitialAd");
                    AppendLog("Rewarded interstitial ad:({0}) failed to load with code: \n({1})", unit, e.error.code);
                    break;
                case AdEventType::DisplayFailed:
                    AppendLog("Rewarded interstitial ad:({0}) failed to display with error : \n({1})", unit, e.error.ToString());
                    LoadRewardedInterstitialAd();
                    break;
                case AdEventType::Displayed:
                    AppendLog("Rewarded interstitial ad:({0}) displayed. adInfo:\n{1}", unit, info);
                    break;
                case AdEventType::Clicked:
                    AppendLog("Rewarded interstitial ad:({0}) clicked. adInfo:\n{1}", unit, info);
                    break;
                case AdEventType::Hidden:
                    AppendLog("Rewarded interstitial ad:({0}) dismissed. adInfo:\n{1}", unit, info);
                    LoadRewardedInterstitialAd();
                    break;
                case AdEventType::RewardReceived:
                    AppendLog("Rewarded interstitial ad:({0}) received reward. adInfo:\n{1}", unit, info);
                    CompleteRewardVideo();
                    break;
            }
            break;
        case AdFormat::Banner: break;
    }
}

// Banner ----------------------------------------------------------------------------------

void AdManager::DropDeadLocks() {
    AdManager* m = UnSafeInstance();
    if (!m) return;
    auto& list = m->lockBannerItems;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Handle<GameObject>& h) {
                                  GameObject* g = h.get();
                                  return !g || g->IsDestroyRequested();
                              }),
               list.end());
}

bool AdManager::HasLockByItems() {
    DropDeadLocks();
    AdManager* m = UnSafeInstance();
    return m && !m->lockBannerItems.empty();
}

void AdManager::ShowBannerAd() { ShowBannerAd(preBannerShowOptions); }

// Shows the current banner again if it is loaded and the options are unchanged; otherwise it
// destroys it and creates a new one. That includes a call with the same options while the first
// load is still running, since bannerLoaded is false until the Loaded event.
void AdManager::ShowBannerAd(const BannerShowOptions& options) {
    if (!inited_AdSDK) return;
    isBannerWantShowNow = true;
    preBannerShowOptionsInfos = options.GetOptionsInfo();
    AppendLog("Show Banner Ad:" + preBannerShowOptionsInfos);
    AdNetwork& n = AdNetwork::Current();
    const std::string& unit = UnitFor(AdFormat::Banner);
    if (!bannerLoaded || !(options == preBannerShowOptions)) {
        AppendLog("DestroyBannerAd To Reload:Banner Loaded " + BoolToString(bannerLoaded) + " --> PreOption :" +
                  preBannerShowOptions.GetOptionsInfo() + " --> now Option " + options.GetOptionsInfo());
        n.DestroyBanner(unit);
        bannerLoaded = false;
        // Has to come after the comparison and the log line above, which both need the previous
        // options.
        CopyShowOptions(options);
        n.CreateBanner(unit, options.Position);
    }
    // Under a lock the banner is created but not shown. isBannerWantShowNow stays true, and
    // UnLockBanner() uses it to show the banner later.
    if (!HasLockByItems()) {
        n.ShowBanner(unit);
        n.StartBannerAutoRefresh(unit);
    }
}

// Leaves bannerLoaded alone, so a later ShowBannerAd() with the same options can show the same
// banner without a reload. DestroyBannerAd() clears it and so forces a new one.
void AdManager::HideBannerAd() {
    if (!inited_AdSDK) return;
    isBannerWantShowNow = false;
    AppendLog("HideBannerAd:");
    const std::string& unit = UnitFor(AdFormat::Banner);
    AdNetwork::Current().HideBanner(unit);
    AdNetwork::Current().StopBannerAutoRefresh(unit);
}

void AdManager::DestroyBannerAd() {
    if (!inited_AdSDK) return;
    AppendLog("DestroyBannerAd:");
    isBannerWantShowNow = false;
    bannerLoaded = false;
    AdNetwork::Current().DestroyBanner(UnitFor(AdFormat::Banner));
}

// Creating a banner goes through ShowBannerAd(), which also records the wish to show it. With hide
// set, HideBannerAd() takes that wish back and leaves the banner preloaded.
void AdManager::LoadBanner(const BannerShowOptions& options, bool hide) {
    ShowBannerAd(options);
    if (hide) HideBannerAd();
}

void AdManager::FetchBannerAd() {
    if (!inited_AdSDK) return;
    AppendLog("Fetch FetchBannerAd");
    // The hide argument is worked out before ShowBannerAd() sets isBannerWantShowNow to true, so
    // the fetch keeps the state the caller had: a hidden banner stays hidden.
    if (!IsBannerAdReady()) LoadBanner(preBannerShowOptions, !isBannerWantShowNow);
}

void AdManager::LockBanner(GameObject* item) {
    AdManager* m = UnSafeInstance();
    if (!m || !item) return;
    DropDeadLocks();
    for (const auto& h : m->lockBannerItems)
        if (h.get() == item) return;
    const std::string& unit = m->UnitFor(AdFormat::Banner);
    // Calls the network directly instead of HideBannerAd(), which would clear isBannerWantShowNow
    // and leave nothing to restore on unlocking.
    AdNetwork::Current().HideBanner(unit);
    AdNetwork::Current().StopBannerAutoRefresh(unit);
    m->lockBannerItems.emplace_back(item);
}

// The banner returns only when the last lock goes and it is still wanted. If A and B both hold
// locks, releasing A changes nothing on screen and releasing B shows the banner. An object without
// a lock has no effect.
void AdManager::UnLockBanner(GameObject* item) {
    AdManager* m = UnSafeInstance();
    if (!m) return;
    auto& list = m->lockBannerItems;
    auto it = std::find_if(list.begin(), list.end(), [item](const Handle<GameObject>& h) { return h.get() == item; });
    if (it == list.end()) return;
    list.erase(it);
    DropDeadLocks();
    if (isBannerWantShowNow && list.empty()) m->ShowBannerAd(preBannerShowOptions);
}

// Ready means loaded with exactly these options; it says nothing about whether the banner is
// visible or locked.
bool AdManager::IsBannerAdReady(const BannerShowOptions& options) {
    AdManager* m = UnSafeInstance();
    return m && m->inited_AdSDK && options == preBannerShowOptions && bannerLoaded;
}

// Differs from IsInShowingBanner() only in the readiness test, so the two are never true together,
// and under a lock both are false.
bool AdManager::IsWaitingLoadingBanner() { return isBannerWantShowNow && !IsBannerAdReady() && !HasLockByItems(); }

bool AdManager::IsInShowingBanner() { return isBannerWantShowNow && IsBannerAdReady() && !HasLockByItems(); }

bool AdManager::IsWaitingBySpecialItem(GameObject* item) {
    if (!isBannerWantShowNow || !HasLockByItems()) return false;
    // Needs no null check, because HasLockByItems() is true only with a live manager. The answer
    // is true only if this item holds the sole lock; with a second holder it is false for both.
    AdManager* m = UnSafeInstance();
    return m->lockBannerItems.size() == 1 && m->lockBannerItems.front().get() == item;
}

void AdManager::OnBannerEvent(const AdEvent& e) {
    if (!KnownUnit(e, UnitFor(AdFormat::Banner))) return;
    std::string unit = UnitLabel(e.adUnitId);
    switch (e.type) {
        case AdEventType::Loaded:
            bannerLoaded = true;
            AppendLog("Banner ad:({0}) loaded. option:({1})", unit, preBannerShowOptionsInfos);
            // A lock may have been taken while the banner was loading, so a finished load hides it
            // again and stops the refresh.
            if (HasLockByItems()) {
                AdNetwork::Current().HideBanner(e.adUnitId);
                AdNetwork::Current().StopBannerAutoRefresh(e.adUnitId);
            }
            break;
        case AdEventType::LoadFailed:
            bannerLoaded = false;  // the network's automatic refresh tries again
            AppendLog("Banner ad:({0}) failed to load with error :\n{1}", unit, e.error.ToString());
            break;
        case AdEventType::Clicked: AppendLog("Banner ad:({0}) clicked. adInfo:\n{1}", unit, e.info.ToString()); break;
        default: break;
    }
}

// Only logs: loads, locks and the stored reward callback carry over a pause unchanged.
void AdManager::OnApplicationPause(bool paused) { AppendLog("OnApplicationPause = " + BoolToString(paused)); }

void AdManager::OnApplicationQuit() { AppendLog("OnApplicationQuit"); }
