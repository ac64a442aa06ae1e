#pragma once
// Analytics through the holder: a fresh engine on the virtual clock, an empty memory-only
// preference store, the service stand-in at its defaults, an empty wait list and the holder's
// sink registered as the app registers it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/ports/AnalyticsEvent.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/FirebaseAnalyticsSink.h"
#include "services/analytics/FirebaseSington.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"

namespace analytics_test {

class AnalyticsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        AnalyticsService::Get().Reset();
        FirebaseSington::DiscardWaitList();
        AnalyticsEvent::RegisterSink(std::make_shared<FirebaseAnalyticsSink>());
    }
    void TearDown() override {
        AnalyticsEvent::RegisterSink(nullptr);
        FirebaseSington::DiscardWaitList();
        AnalyticsService::Get().Reset();
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }
    static AnalyticsService& service() { return AnalyticsService::Get(); }
    // Moves real time past the start-up hold so events reach the holder at once.
    static void SkipStartupHold() { engine::Engine::Get().virtualClock()->Advance(AnalyticsEvent::kHoldUntil); }
    // The names that reached the service, oldest first.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& h : service().logged) out.push_back(h.eventName);
        return out;
    }
    // A configured holder: made, its check answered.
    FirebaseSington* ReadyHolder() {
        FirebaseSington* holder = FirebaseSington::Sington();
        RunFor(service().checkDelay + 0.05);
        return holder;
    }
};

}  // namespace analytics_test
