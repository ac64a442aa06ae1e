/*
 * Holds the pointer to the installed network, passes a network's events on to its subscribers and
 * gives the enums, infos and errors their log text. A concrete network calls the two Raise
 * functions. They run the handlers at once, inside the call, in the order they subscribed.
 */
#include "services/ads/AdNetwork.h"

#include "services/ads/SimulatedAdNetwork.h"

namespace {
AdNetwork* gInstalled = nullptr;
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
        case AdFormat::Banner: return "Banner";
    }
    return "Unknown";
}

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded: return "Loaded";
        case AdEventType::LoadFailed: return "LoadFailed";
        case AdEventType::DisplayFailed: return "DisplayFailed";
        case AdEventType::Displayed: return "Displayed";
        case AdEventType::Clicked: return "Clicked";
        case AdEventType::Hidden: return "Hidden";
        case AdEventType::RewardReceived: return "RewardReceived";
    }
    return "Unknown";
}

const char* AdViewPositionName(AdViewPosition position) {
    // The order must match AdViewPosition, whose value is the index: BottomCenter is 7 and
    // names[7] is "BottomCenter". A value outside the nine gives "TopCenter".
    static const char* const names[] = {"TopLeft",     "TopCenter",   "TopRight",   "Centered",   "CenterLeft",
                                        "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
    auto i = static_cast<size_t>(position);
    return i < std::size(names) ? names[i] : "TopCenter";
}

std::string AdInfo::ToString() const {
    // The unit id stays out: unit ids are settings and never reach the log.
    return "[AdInfo networkName: " + networkName + "]";
}

std::string AdError::ToString() const {
    return "[ErrorInfo code: " + std::to_string(code) + ", message: " + message + "]";
}

AdNetwork& AdNetwork::Current() { return gInstalled ? *gInstalled : SimulatedAdNetwork::Get(); }

// Handlers live in the network object they were added to, so a swap carries none over: install
// first, then subscribe.
void AdNetwork::Install(AdNetwork* network) { gInstalled = network; }

void AdNetwork::RaiseInitialized() {
    auto handlers = initHandlers_;  // a handler may subscribe more
    for (auto& h : handlers)
        if (h) h();
}

void AdNetwork::Raise(const AdEvent& event) {
    // Copied out before the first call, because a handler that subscribes grows handlers_; the new
    // handler gets later events, not this one.
    std::vector<EventHandler> matching;
    for (const auto& s : handlers_)
        if (s.format == event.format && s.type == event.type) matching.push_back(s.handler);
    for (auto& h : matching)
        if (h) h(event);
}
