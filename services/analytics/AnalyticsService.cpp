/*
 * Stands in for the analytics service within the process: settings are kept in public fields, and
 * both LogEvent forms meet in Record, which stamps the hit, passes it to the local sink and then
 * remembers it. The dependency check is a delayed call that returns a scripted answer.
 */
#include "services/analytics/AnalyticsService.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

// The sink is never destroyed (objects torn down at exit may still log); an exit hook writes
// out what it holds.
AnalyticsService::AnalyticsService() : sink_(new LocalAnalyticsSink()) {}

AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService* service = [] {
        auto* s = new AnalyticsService();
        // Registered once, together with the single instance. The hook may call Get because the
        // instance is complete by the time the process exits.
        std::atexit([] { Get().localSink().FlushQuietly(); });
        return s;
    }();
    return *service;
}

void AnalyticsService::CheckDependenciesAsync(const Object* owner, std::function<void(DependencyStatus)> done) {
    ++dependencyChecks;
    // The answer is fixed when the check is requested, so changing checkAnswer during the delay
    // affects only later checks.
    DependencyStatus answer = checkAnswer;
    Scheduler::Get().DelayedCall(owner, checkDelay, [done = std::move(done), answer] { done(answer); }, true);
}

void AnalyticsService::LogEvent(const std::string& name) { Record({name, "", 0}); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
    Record({name, parameterName, value});
}

// The scripted failure comes first, before the sink sees anything. Time and user id are
// overwritten here with the values current at the moment of recording.
void AnalyticsService::Record(AnalyticsHit hit) {
    if (!throwOnEvent.empty()) throw std::runtime_error(throwOnEvent);
    hit.realtime = Time::realtimeSinceStartupAsDouble();
    hit.utcMilliseconds = Time::UtcMilliseconds();
    hit.userId = userId;
    sink_->Deliver(hit);
    // Memory-only while no profile is open; with one, the line must have reached the file.
    if (!PlayerPrefs::ProfileDir().empty() && !sink_->writing())
        throw std::runtime_error("cannot write " + (PlayerPrefs::ProfileDir() / LocalAnalyticsSink::kFileName).string());
    // Reached only when no step above threw, so an event whose file write failed is missing from
    // `logged`.
    logged.push_back(std::move(hit));
}

void AnalyticsService::Reset() {
    checkDelay = 0.25f;
    checkAnswer = DependencyStatus::Available;
    throwOnEvent.clear();
    collectionEnabled = false;
    userProperties.clear();
    userId.clear();
    sessionTimeoutSeconds = 0;
    dependencyChecks = 0;
    logged.clear();
}
