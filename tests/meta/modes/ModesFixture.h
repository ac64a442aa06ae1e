#pragma once
// Shared set-up of the mode tests: the engine on a 1/60 s virtual clock with UI and tweens, the
// build's assets, fresh player data and the game's mode holder registered as ModeInfo, as the
// app wires it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEUserDataData.h"
#include "framework/ports/SDKComponent.h"
#include "framework/ports/SDKManager.h"
#include "meta/modes/ModeInfoHolder.h"
#include "tests/meta/ScriptedHub.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempDir.h"

namespace modestest {

using metatest::ScriptedHub;

class ModesTest : public testsupport::EngineTest {
protected:
    static constexpr double kStep = 1.0 / 60.0;
    void SetUp() override;
    void TearDown() override;
    void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
    ModeInfoHolder* Holder() { return ModeInfoHolder::GetSington(); }
    std::shared_ptr<GDEUserDataData> Player();
    // Destroys the holder (as a program end does) so the next use makes and loads a new one.
    void DropHolder();
    // Opens a profile folder for prefs.db; closes it at tear-down.
    void OpenProfile(const std::filesystem::path& dir);
    // Reads one stored value back from the profile's prefs.db file, "" when the key is missing.
    std::string FileValue(const std::string& key);

    std::unique_ptr<testsupport::TempDir> profile_;
    std::filesystem::path profileDir_;
};

}  // namespace modestest
