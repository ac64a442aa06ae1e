#pragma once
// The analytics sink the app registers (AnalyticsEvent::RegisterSink) before the first scene:
// every event that AnalyticsEvent has normalised and let through its start-up hold becomes one
// send action handed to FirebaseSington::CheckLogEventAction, so it waits there until the
// service is configured. A send that the service fails logs "LogToFirebase Exception: " with
// the reason; the event is lost and the caller never hears of it.
#include <cstdint>
#include <string>

#include "framework/ports/AnalyticsSink.h"

class FirebaseAnalyticsSink : public AnalyticsSink {
public:
    void Deliver(const AnalyticsHit& hit) override;
    // Writes out what the service's local file holds back.
    void Flush() override;

    // Wraps one event into a send action and hands it to the holder.
    static void LogToFirebase(const std::string& eventName, const std::string& parameterName, int64_t parameterValue);
};
