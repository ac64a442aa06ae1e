#pragma once
// The mobile analytics service, as a local stand-in: the calls the holder FirebaseSington makes
// (dependency check, collection switch, user property, user id, session time-out, events with no
// parameter or one integer parameter). Events go through a LocalAnalyticsSink to
// `<profile>/analytics.jsonl`, stamped with the user id. What the holder set is recorded for
// tests, which also script the check's answer and delay and can make every event throw.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/ports/AnalyticsSink.h"
#include "framework/ports/LocalAnalyticsSink.h"

namespace engine {
class Object;
}

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    static AnalyticsService& Get();

    // Answers `done` on the main thread after `checkDelay` seconds of real time with
    // `checkAnswer`; dropped when `owner` dies first.
    void CheckDependenciesAsync(const engine::Object* owner, std::function<void(DependencyStatus)> done);
    void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) { userProperties[name] = value; }
    void SetUserId(const std::string& id) { userId = id; }
    void SetSessionTimeoutDuration(double seconds) { sessionTimeoutSeconds = seconds; }
    // Throw std::runtime_error when a test asked for it (throwOnEvent) or when the profile's
    // analytics file cannot be written.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName, int64_t value);

    // Script.
    float checkDelay = 0.25f;
    DependencyStatus checkAnswer = DependencyStatus::Available;
    std::string throwOnEvent;  // non-empty: every event throws with this message

    // Recorded.
    bool collectionEnabled = false;
    std::map<std::string, std::string> userProperties;
    std::string userId;
    double sessionTimeoutSeconds = 0;
    int dependencyChecks = 0;
    std::vector<AnalyticsHit> logged;  // what reached the service, oldest first

    LocalAnalyticsSink& localSink() { return *sink_; }
    // Script and records back to their defaults (tests); the local file stays.
    void Reset();

private:
    AnalyticsService();
    void Record(AnalyticsHit hit);
    LocalAnalyticsSink* sink_;
};
