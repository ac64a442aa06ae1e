#pragma once
// Fixture for the service ports: a fresh engine on the virtual clock, an empty memory-only
// preference store, analytics caught by a recording sink, no recorded links, and helpers for a
// temporary asset root that comes before the build's.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/ports/UrlOpener.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempAssetRoot.h"

namespace ports_test {

class RecordingSink : public AnalyticsSink {
public:
    void Deliver(const AnalyticsHit& hit) override { hits.push_back(hit); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.eventName);
        return out;
    }
    std::vector<AnalyticsHit> hits;
};

class PortsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        UrlOpener::ClearRecordedUrls();
        sink = std::make_shared<RecordingSink>();
        AnalyticsEvent::RegisterSink(sink);
    }
    void TearDown() override {
        AnalyticsEvent::RegisterSink(nullptr);
        UrlOpener::ClearRecordedUrls();
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }
    // Moves real time past the start-up hold so events leave at once.
    static void SkipStartupHold() { engine::Engine::Get().virtualClock()->Advance(AnalyticsEvent::kHoldUntil); }

    // Writes `text` under the temporary asset root (path with extension) and puts that root first.
    void AddAsset(const std::string& path, const std::string& text) {
        assets_.Write(path, text);
        assets_.PutFirst();
    }

    std::shared_ptr<RecordingSink> sink;
    testsupport::TempAssetRoot assets_{"ports-assets"};
};

}  // namespace ports_test
