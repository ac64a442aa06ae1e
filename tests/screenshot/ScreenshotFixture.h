#pragma once
// Screenshot tests: a headless engine (null renderer, tweens, UI, input) on a 1280x720 screen,
// a preference store opened on a temporary profile, and the user's pictures folder pointed at a
// temporary folder, so every file the feature writes lands there. The folder worked out for the
// run is forgotten between tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/ports/TimeManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/TempDir.h"
#include "tools/screenshot/MobileScreenshotAutoShow.h"
#include "tools/screenshot/MobileScreenshotBrowerButton.h"
#include "tools/screenshot/MobileScreenshotManager.h"
#include "tools/screenshot/MobileScreenshotScrollView.h"

class ScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder the feature writes to in these tests.
    std::filesystem::path ShotFolder() const { return pictures_.path() / "Screenshots" / "Park Rescue"; }
    // A manager made from the real template in a fresh scene.
    MobileScreenshot::MobileScreenshotManager* MakeManager();
    // A decodable picture file of the given name in the shot folder (created when missing).
    std::string WriteShot(const std::string& name, int w = 16, int h = 9);
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
    static std::string PageText(MobileScreenshot::MobileScreenshotScrollView* view);

    testsupport::TempDir pictures_{"shots-pictures"};
    testsupport::TempDir profile_{"shots-profile"};
    testsupport::TempAssetRoot assets_{"shots-assets"};
};
