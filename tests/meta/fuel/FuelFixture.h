#pragma once
// Shared set-up of the fuel and rewarded-advertisement tests: the engine on a 1/60 s virtual
// clock with input, UI and tweens, the build's assets plus two bare scenes ("Garage" and
// "ingame") to stand in, fresh player data, the game's mode holder and fuel clock registered as
// the app wires them, and a scripted service hub.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/OilData.h"
#include "framework/ports/SDKComponent.h"
#include "framework/ports/SDKManager.h"
#include "meta/fuel/OilAdderClock.h"
#include "meta/modes/ModeInfoHolder.h"
#include "tests/meta/ScriptedHub.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"

namespace fueltest {

using metatest::ScriptedHub;

// Counts the bus message "OnBuyOil" on its object.
class OnBuyOilCounter : public engine::MonoBehaviour {
    PR_TYPE(OnBuyOilCounter, engine::MonoBehaviour)
public:
    int count = 0;
    void OnBuyOil() { ++count; }
};

class FuelTest : public testsupport::EngineTest {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    void SetUp() override;
    void TearDown() override;
    void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
    // Loads one of the bare scenes and lets it activate.
    void LoadScene(const std::string& name);
    // The virtual calendar starts at that UTC moment ("2026-01-01T00:00:10").
    static void SetDate(int year, int month, int day, int h, int m, int s);
    // Plays a mode (its own tank in the shipped table for the free rides).
    void UseMode(ModeTypes mode);
    OilData& Tank() { return *ModeInfoHolder::GetSington()->GetOilData(); }
    OilAdderClock* Clock() { return OilAdderClock::GetSington(); }
    // Destroys the clock at once, as a program end does.
    void DropClock();
    // Uses the scripted hub (destroying a hub already made).
    void UseScriptedHub(bool ready);

    std::unique_ptr<testsupport::TempAssetRoot> scenes_;
};

}  // namespace fueltest
