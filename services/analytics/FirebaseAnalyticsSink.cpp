/*
 * Turns each delivered hit into a send action that passes through FirebaseSington before reaching
 * AnalyticsService. Only the name and parameter travel on, so an event that waited is stamped with
 * the time of its replay.
 */
#include "services/analytics/FirebaseAnalyticsSink.h"

#include <exception>

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/FirebaseSington.h"

using namespace engine;

void FirebaseAnalyticsSink::Deliver(const AnalyticsHit& hit) {
    LogToFirebase(hit.eventName, hit.parameterName, hit.parameterValue);
}

void FirebaseAnalyticsSink::Flush() { AnalyticsService::Get().localSink().Flush(); }

void FirebaseAnalyticsSink::LogToFirebase(const std::string& eventName, const std::string& parameterName,
                                          int64_t parameterValue) {
    // The strings are captured by value because the action may run long after the caller's have
    // gone.
    FirebaseSington::CheckLogEventAction([eventName, parameterName, parameterValue] {
        // The sink must never throw, and one failed send must not stop a replay.
        try {
            // An empty parameter name selects the form without a parameter, and the value is
            // dropped.
            if (parameterName.empty()) AnalyticsService::Get().LogEvent(eventName);
            else AnalyticsService::Get().LogEvent(eventName, parameterName, parameterValue);
        } catch (const std::exception& e) {
            Log::Error(std::string("LogToFirebase Exception: ") + e.what());
        } catch (...) {
            Log::Error("LogToFirebase Exception: unknown error");
        }
    });
}
