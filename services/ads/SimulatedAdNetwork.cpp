/*
 * Plays the ad network locally by turning requests into timed events. Load, Show and CreateBanner
 * pick their outcome at the call, from the script's queue for that kind or its default, and put
 * the resulting event in pending_. The driver object calls Tick once a frame; it takes out what is
 * due, updates the ready flags or the banner state, then raises the event to the subscribers. With
 * interactive adverts the reward and the close come from CloseShownAdvert instead, through the
 * same queue. Reset returns all of this to the start of a run.
 */
#include "services/ads/SimulatedAdNetwork.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "services/ads/SimulatedAdScreen.h"

using namespace engine;

PR_REGISTER(SimulatedAdNetworkDriver) {}

namespace {

constexpr const char* kSettingsPath = "Settings/adnetwork";
constexpr const char* kNetworkName = "SimulatedNetwork";

// The flag, not the script's contents, tells whether the defaults were read. Reset clears just the
// flag, so the next script() call replaces the whole script, scripted queues included.
struct ScriptSlot {
    SimulatedAdNetwork::Script script;
    bool loaded = false;
};

ScriptSlot& Slot() {
    static ScriptSlot slot;
    return slot;
}

// A missing key leaves `out` as it was, so the defaults in Script apply; whole numbers are
// accepted as well as fractions.
void ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) out = it->get<float>();
    else Log::Error(std::string(kSettingsPath) + ": \"" + key + "\" is not a number; the built-in value stays");
}

// The developer settings: the defaults of a run.
SimulatedAdNetwork::Script LoadDefaults() {
    SimulatedAdNetwork::Script s;
    if (!Resources::Exists(kSettingsPath, {".json"})) return s;
    auto text = Resources::LoadText(kSettingsPath);
    if (!text) return s;
    // The last argument turns exceptions off: malformed text gives a discarded value, caught by
    // the next check, instead of a throw.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(std::string(kSettingsPath) + " is not a JSON object; the built-in ad network settings are used");
        return s;
    }
    ReadFloat(j, "initDelay", s.initDelay);
    ReadFloat(j, "loadDelay", s.loadDelay);
    ReadFloat(j, "bannerRefreshInterval", s.bannerRefreshInterval);
    ReadFloat(j, "rewardedCountdown", s.rewardedCountdown);
    return s;
}

bool IsRewardedKind(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

}  // namespace

SimulatedAdNetwork& SimulatedAdNetwork::Get() {
    static SimulatedAdNetwork* network = new SimulatedAdNetwork();  // outlives objects torn down at exit
    return *network;
}

SimulatedAdNetwork::Script& SimulatedAdNetwork::script() {
    ScriptSlot& slot = Slot();
    if (!slot.loaded) {
        slot.script = LoadDefaults();
        slot.loaded = true;
    }
    return slot.script;
}

void SimulatedAdNetwork::Reset() {
    SimulatedAdNetwork& n = Get();
    if (n.debuggerPanel_) Display::RemoveDebugPanel(n.debuggerPanel_);
    SimulatedAdScreen::CloseAll();
    // The driver has to be destroyed while its handle is still set; the handle is cleared further
    // down. bannerGeneration_ is not set back and simply goes on counting, as only its equality
    // with a pending event's number matters.
    if (MonoBehaviour* d = n.driver_.get()) Destroy(d->gameObject());
    n.UnsubscribeAll();
    n.initialized_ = n.initRequested_ = n.hasSdkKey_ = false;
    n.initDueFrame_ = -1;
    n.pending_.clear();
    n.ready_.clear();
    n.loads_.clear();
    n.shows_.clear();
    n.banner_ = BannerState();
    n.showing_.reset();
    n.debuggerPanel_ = 0;
    n.driver_ = nullptr;
    Slot().loaded = false;
}

// Called wherever something is left for Tick to deliver, since nothing would arrive without the
// driver. One whose destruction was already requested counts as gone, so a request made right
// after Reset gets a new driver.
void SimulatedAdNetwork::EnsureDriver() {
    if (driver_.get() && !driver_->IsDestroyRequested()) return;
    GameObject* go = GameObject::Create("SimulatedAdNetwork");
    DontDestroyOnLoad(go);
    driver_ = go->AddComponent<SimulatedAdNetworkDriver>();
}

bool SimulatedAdNetwork::Interactive() const {
    // Tests whether a value is set, not whether it is true: an explicit false keeps adverts
    // scripted even with a window open.
    if (script().interactive) return *script().interactive;
    return Display::running() && !Display::headless();
}

AdEvent SimulatedAdNetwork::MakeEvent(AdFormat format, AdEventType type, const std::string& adUnitId) const {
    AdEvent e;
    e.format = format;
    e.type = type;
    e.adUnitId = adUnitId;
    e.info.adUnitIdentifier = adUnitId;
    e.info.networkName = kNetworkName;
    return e;
}

void SimulatedAdNetwork::Queue(AdEvent event, float delay, int bannerGeneration) {
    EnsureDriver();
    pending_.push_back({Time::realtimeSinceStartupAsDouble() + std::max(0.0f, delay), Time::frameCount(),
                        bannerGeneration, false, std::move(event)});
}

void SimulatedAdNetwork::SetSdkKey(const std::string& key) { hasSdkKey_ = !key.empty(); }

void SimulatedAdNetwork::InitializeSdk() {
    if (initRequested_) return;
    // Set before anything is raised, so an init handler that calls InitializeSdk again returns at
    // once. Later calls do nothing until Reset, even under InitMode::Never.
    initRequested_ = true;
    const Script& s = script();
    switch (s.initMode) {
        case InitMode::InsideCall:
            // The one mode that answers inside the call: subscribers must already be registered,
            // or they miss the event.
            initialized_ = true;
            RaiseInitialized();
            return;
        case InitMode::Never:
            return;
        case InitMode::AfterFrames:
            EnsureDriver();
            // Counted in frames instead of seconds: asked in frame 40 with initFrames 3, it is
            // initialised in frame 43. Zero or less counts as 1, so it never happens in the asking
            // frame.
            initDueFrame_ = Time::frameCount() + std::max(1, s.initFrames);
            return;
        case InitMode::AfterDelay: {
            EnsureDriver();
            // The true marks an initialisation entry; Tick then ignores the empty event beside it.
            Pending p{Time::realtimeSinceStartupAsDouble() + std::max(0.0f, s.initDelay), Time::frameCount(), -1, true, {}};
            pending_.push_back(p);
            return;
        }
    }
}

void SimulatedAdNetwork::ShowMediationDebugger() {
    if (!initialized_) return;
    EnsureDriver();
    // The panel is added once and 0 means there is none yet; further calls just make the panels
    // visible again.
    if (debuggerPanel_ == 0) {
        debuggerPanel_ = Display::AddDebugPanel(
            "Mediation debugger",
            [this] {
                ImGui::Text("Network: %s, initialised: %s", kNetworkName, initialized_ ? "yes" : "no");
                ImGui::Text("SDK key set: %s", hasSdkKey_ ? "yes" : "no");
                for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial}) {
                    bool ready = false;
                    // ready_ is keyed by kind and unit, so a kind counts as ready when one of its
                    // units is.
                    for (const auto& [key, r] : ready_)
                        if (key.first == f && r) ready = true;
                    ImGui::Text("%s: loads %d, shows %d, ready %s", AdFormatName(f), loadCount(f), showCount(f),
                                ready ? "yes" : "no");
                }
                ImGui::Text("Banner: %s at %s, %s, %s", banner_.created ? "created" : "none",
                            AdViewPositionName(banner_.position), banner_.loaded ? "loaded" : "not loaded",
                            banner_.visible ? "shown" : "hidden");
            },
            driver_.get());
    }
    Display::SetDebugPanelsVisible(true);
}

// The outcome is fixed here, but the unit becomes ready when Tick delivers Loaded. With {false,
// 204} queued for interstitials and a loadDelay of 1 s, the first load raises LoadFailed with code
// 204 after 1 s and the next one succeeds. A failed load leaves an earlier ready flag of that unit
// alone.
void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) return;  // banners load when created
    ++loads_[format];
    LoadOutcome outcome;
    auto& queue = script().loads[format];
    if (!queue.empty()) {
        outcome = queue.front();
        queue.pop_front();
    }
    // A scripted delay of 0 is a value and is used; loadDelay stands in when none was given.
    float delay = outcome.delay.value_or(script().loadDelay);
    AdEvent e = MakeEvent(format, outcome.success ? AdEventType::Loaded : AdEventType::LoadFailed, adUnitId);
    if (!outcome.success) {
        e.error.code = outcome.errorCode;
        e.error.message = "No Fill";
    }
    Queue(std::move(e), delay);
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    // A load may finish before initialisation; its flag is kept and starts to count once the
    // network is initialised.
    if (!initialized_) return false;
    auto it = ready_.find({format, adUnitId});
    return it != ready_.end() && it->second;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
    ++shows_[format];
    // A refused show is counted, but it takes nothing from the script's queue and leaves the
    // unit's ready flag as it was.
    if (!IsReady(format, adUnitId) || showing_) {
        AdEvent e = MakeEvent(format, AdEventType::DisplayFailed, adUnitId);
        e.error.code = -23;
        e.error.message = showing_ ? "Another advert is on screen" : "No advert is ready";
        Queue(std::move(e), 0);
        return;
    }
    // The advert is used up before the outcome is known, so even a scripted display failure needs
    // a new Load before the next show.
    ready_[{format, adUnitId}] = false;
    ShowOutcome outcome = IsRewardedKind(format) ? ShowOutcome::RewardThenClose : ShowOutcome::CloseOnly;
    auto& queue = script().shows[format];
    if (!queue.empty()) {
        outcome = queue.front();
        queue.pop_front();
    }
    if (outcome == ShowOutcome::DisplayFailure) {
        AdEvent e = MakeEvent(format, AdEventType::DisplayFailed, adUnitId);
        e.error.code = -5601;
        e.error.message = "Display failed";
        Queue(std::move(e), 0);
        return;
    }
    Queue(MakeEvent(format, AdEventType::Displayed, adUnitId), 0);
    // The player decides from here on: the scripted outcome has been taken from the queue, but of
    // its values only DisplayFailure, handled above, has an effect. showing_ is set in this branch
    // alone, so scripted adverts never block one another.
    if (Interactive()) {
        showing_ = Shown{format, adUnitId};
        SimulatedAdScreen::ShowAdvert(format, IsRewardedKind(format) ? script().rewardedCountdown : 0.0f);
        return;
    }
    // Tick keeps the order of queueing, so subscribers see Displayed, then the reward, then
    // Hidden. TwoRewards passes here and on the next line, giving two RewardReceived events for
    // one show.
    if (outcome == ShowOutcome::RewardThenClose || outcome == ShowOutcome::TwoRewards)
        Queue(MakeEvent(format, AdEventType::RewardReceived, adUnitId), 0);
    if (outcome == ShowOutcome::TwoRewards) Queue(MakeEvent(format, AdEventType::RewardReceived, adUnitId), 0);
    Queue(MakeEvent(format, AdEventType::Hidden, adUnitId), 0);
}

void SimulatedAdNetwork::CloseShownAdvert(bool watchedToEnd) {
    if (!showing_) return;
    // Copied because the reset destroys the unit id that the events below need. With showing_
    // empty, a second close returns at the top and cannot pay again.
    Shown shown = *showing_;
    showing_.reset();
    SimulatedAdScreen::HideAdvert();
    if (watchedToEnd && IsRewardedKind(shown.format))
        Queue(MakeEvent(shown.format, AdEventType::RewardReceived, shown.adUnitId), 0);
    Queue(MakeEvent(shown.format, AdEventType::Hidden, shown.adUnitId), 0);
}

// A banner still in place is replaced without counting as destroyed, and its autoRefresh setting
// carries over to the new one; after DestroyBanner that setting is off.
void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    banner_.adUnitId = adUnitId;
    banner_.position = position;
    banner_.created = true;
    banner_.loaded = false;
    banner_.visible = false;
    ++banner_.createCount;
    // Must rise before the load starts, as the load's event is stamped with this number. Events of
    // the banner before it carry the old number and are dropped in Tick.
    ++bannerGeneration_;
    StartBannerLoad();
    SimulatedAdScreen::SetBanner(false, position);
}

void SimulatedAdNetwork::StartBannerLoad() {
    LoadOutcome outcome;
    auto& queue = script().loads[AdFormat::Banner];
    if (!queue.empty()) {
        outcome = queue.front();
        queue.pop_front();
    }
    ++loads_[AdFormat::Banner];
    AdEvent e = MakeEvent(AdFormat::Banner, outcome.success ? AdEventType::Loaded : AdEventType::LoadFailed,
                          banner_.adUnitId);
    if (!outcome.success) {
        e.error.code = outcome.errorCode;
        e.error.message = "No Fill";
    }
    Queue(std::move(e), outcome.delay.value_or(script().loadDelay), bannerGeneration_);
}

void SimulatedAdNetwork::DestroyBanner(const std::string& adUnitId) {
    // Another unit's id is ignored here and in the calls below, so a late call for a replaced
    // banner with a different unit leaves the current one alone.
    if (!banner_.created || banner_.adUnitId != adUnitId) return;
    ++banner_.destroyCount;
    banner_.created = banner_.loaded = banner_.visible = banner_.autoRefresh = false;
    ++bannerGeneration_;  // its pending events die with it
    SimulatedAdScreen::SetBanner(false, banner_.position);
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    if (!banner_.created || banner_.adUnitId != adUnitId) return;
    // Remembered even while the banner is still loading; Tick draws it when Loaded arrives.
    // Without interactive adverts just the state changes and nothing is drawn.
    banner_.visible = true;
    SimulatedAdScreen::SetBanner(banner_.loaded && Interactive(), banner_.position);
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    if (!banner_.created || banner_.adUnitId != adUnitId) return;
    banner_.visible = false;
    SimulatedAdScreen::SetBanner(false, banner_.position);
}

// Sets a flag that Tick reads when a failed banner load is delivered. Switched on after that
// delivery, it starts no new attempt by itself.
void SimulatedAdNetwork::StartBannerAutoRefresh(const std::string& adUnitId) {
    if (banner_.created && banner_.adUnitId == adUnitId) banner_.autoRefresh = true;
}

void SimulatedAdNetwork::StopBannerAutoRefresh(const std::string& adUnitId) {
    if (banner_.created && banner_.adUnitId == adUnitId) banner_.autoRefresh = false;
}

// The event carries no banner generation, so a banner event sent this way reaches the subscribers
// without changing banner_ and is not dropped when the banner is replaced. A Loaded event sets the
// unit's ready flag.
void SimulatedAdNetwork::Emit(const AdEvent& event) { Queue(event, 0); }

int SimulatedAdNetwork::loadCount(AdFormat format) const {
    auto it = loads_.find(format);
    return it == loads_.end() ? 0 : it->second;
}

int SimulatedAdNetwork::showCount(AdFormat format) const {
    auto it = shows_.find(format);
    return it == shows_.end() ? 0 : it->second;
}

void SimulatedAdNetwork::Tick() {
    int frame = Time::frameCount();
    if (initDueFrame_ >= 0 && frame >= initDueFrame_) {
        // Cleared before the handlers run, so the initialisation is raised once and not again in
        // each later frame.
        initDueFrame_ = -1;
        initialized_ = true;
        RaiseInitialized();
    }
    double now = Time::realtimeSinceStartupAsDouble();
    // Events queued by the handlers run below wait for a later frame.
    std::vector<Pending> due;
    // Due entries are moved out before the first handler runs: handlers can queue more, and
    // growing pending_ would invalidate the iterator.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->afterFrame < frame && it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        if (p.init) {
            initialized_ = true;
            RaiseInitialized();
            continue;
        }
        AdEvent& e = p.event;
        if (e.format == AdFormat::Banner && p.bannerGeneration >= 0) {
            // Compared at delivery, so a handler that destroys the banner earlier in this same
            // loop also stops the events after it.
            if (p.bannerGeneration != bannerGeneration_) continue;  // that banner was destroyed
            if (e.type == AdEventType::Loaded) {
                banner_.loaded = true;
                SimulatedAdScreen::SetBanner(banner_.visible && Interactive(), banner_.position);
            } else if (e.type == AdEventType::LoadFailed) {
                banner_.loaded = false;
                if (banner_.autoRefresh) {
                    // The automatic refresh tries again later.
                    int generation = bannerGeneration_;
                    AdEvent again = MakeEvent(AdFormat::Banner, AdEventType::Loaded, banner_.adUnitId);
                    LoadOutcome outcome;
                    auto& queue = script().loads[AdFormat::Banner];
                    if (!queue.empty()) {
                        outcome = queue.front();
                        queue.pop_front();
                    }
                    ++loads_[AdFormat::Banner];
                    if (!outcome.success) {
                        again.type = AdEventType::LoadFailed;
                        again.error.code = outcome.errorCode;
                        again.error.message = "No Fill";
                    }
                    // The next attempt is decided and counted now but delivered after the
                    // interval. If it fails it comes back through this branch: with 10 s, a
                    // failure at 1 s is tried again at about 11 s, then 21 s, until one succeeds,
                    // refresh is off or the banner goes. Stopping refresh does not cancel an
                    // attempt already queued. A scripted delay is not used here.
                    Queue(std::move(again), script().bannerRefreshInterval, generation);
                }
            }
        } else if (e.type == AdEventType::Loaded) {
            // Set before the handlers run, so one that asks IsReady on Loaded, or shows the advert
            // at once, finds it ready if the network is initialised.
            ready_[{e.format, e.adUnitId}] = true;
        }
        Raise(e);
    }
}

void SimulatedAdNetworkDriver::Update() { SimulatedAdNetwork::Get().Tick(); }
