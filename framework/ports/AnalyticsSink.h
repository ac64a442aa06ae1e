#pragma once
// Where analytics events end up. AnalyticsEvent normalises, counts and delays them, then hands
// each one to the registered sink: the local JSON-lines file by default, the analytics service's
// holder once the services subsystem registers it.
#include <cstdint>
#include <string>

// One event as it leaves the game.
struct AnalyticsHit {
    std::string eventName;      // normalised
    std::string parameterName;  // empty: the event has no parameter
    int64_t parameterValue = 0;
    double realtime = 0;        // seconds of real time since start-up when it was sent
    int64_t utcMilliseconds = 0;
    std::string userId;         // set by an analytics service that knows the user; empty otherwise
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Main thread. Must not throw; a sink that fails logs and drops the event.
    virtual void Deliver(const AnalyticsHit& hit) = 0;
    // Writes out anything held back (at quit, and when the sink is replaced).
    virtual void Flush() {}
};
