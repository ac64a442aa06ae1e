#pragma once
// Fixture for the service hub and the ad wrapper: a fresh engine on the virtual clock, an empty
// memory-only preference store, the desktop platform, the simulated ad network back at its
// developer defaults and the hub registered, with nothing left of an earlier test's run.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/AndroidServices.h"
#include "engine/platform/PlatformIdentity.h"
#include "framework/ports/SDKManager.h"
#include "framework/ports/TimeManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/analytics/FirebaseSington.h"
#include "services/hub/AppVersionAction.h"
#include "services/hub/ServiceHub.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempAssetRoot.h"

namespace hub_test {

class HubTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clean();
        SDKManager::RegisterHubType(&ServiceHub::StaticType());
    }
    void TearDown() override {
        Clean();
        SDKManager::RegisterHubType(nullptr);
        EngineTest::TearDown();
    }
    static void Clean() {
        testsupport::ResetPrefs();
        engine::AndroidServices::Reset();
        engine::PlatformIdentity::Set(engine::PlatformKind::Desktop);
        SimulatedAdNetwork::Reset();
        AdManager::ResetStatics();
        ServiceHub::ResetChainForTests();
        AppVersionAction::SetListForTests(std::nullopt);
        FirebaseSington::DiscardWaitList();
    }
    static SimulatedAdNetwork::Script& Net() { return SimulatedAdNetwork::script(); }
    static SimulatedAdNetwork& Network() { return SimulatedAdNetwork::Get(); }

    // The wrapper, started on a network that initialises inside the call (loads under way).
    AdManager* StartAds() {
        Net().initMode = SimulatedAdNetwork::InitMode::InsideCall;
        AdManager* ads = AdManager::Instance();
        if (ads) ads->InitAdSDK({});
        return ads;
    }

    testsupport::TempAssetRoot assets_{"hub-assets"};
};

}  // namespace hub_test
