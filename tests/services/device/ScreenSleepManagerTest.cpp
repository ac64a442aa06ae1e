// Screen sleep: awake while the game has focus, the system's setting when it is paused, loses
// focus or quits; one instance for the run; the splash scene carries it; in a window the SDL
// screen saver follows.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/Display.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/render/Renderer.h"
#include "services/device/ScreenSleepManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"

using namespace engine;

class ScreenSleepManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sleep setting is global, so it is put back before the test and again after it.
        ScreenSleep::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Comes after the base teardown, so a change made while the objects are torn down does not
        // reach the next test.
        ScreenSleep::Reset();
    }
    // The default name is the one the splash scene test looks up; another name tells a second
    // instance apart.
    ScreenSleepManager* Make(const std::string& name = "ScreenSleepManager") {
        return GameObject::Create(name)->AddComponent<ScreenSleepManager>();
    }
};

TEST_F(ScreenSleepManagerTest, FocusPauseAndQuitSwitchBetweenNeverSleepAndTheSystemSetting) {
    EXPECT_EQ(ScreenSleep::sleepTimeout(), ScreenSleep::kSystemSetting);
    Make();
    // The component needs a frame to start. It then switches to never-sleep by itself, without
    // waiting for a focus event.
    Frames(1);
    EXPECT_EQ(ScreenSleep::sleepTimeout(), -1);
    struct Step {
        // A plain function pointer, so the lambdas in the table cannot capture anything; they act
        // on global state alone.
        void (*send)();
        int timeout;
        const char* line;
    };
    const Step steps[] = {
        {[] { ApplicationEvents::SendFocus(false); }, -2, "OnApplicationFocus : False Sleep Time Out -2"},
        {[] { ApplicationEvents::SendFocus(true); }, -1, "OnApplicationFocus : True Sleep Time Out -1"},
        {[] { ApplicationEvents::SendPause(true); }, -2, "OnApplicationPause : True Sleep Time Out -2"},
        {[] { ApplicationEvents::SendPause(false); }, -1, "OnApplicationPause : False Sleep Time Out -1"},
        {[] { ApplicationEvents::SendQuit(); }, -2, "OnApplicationQuit :  Sleep Time Out -2"},
    };
    // The steps run on one instance and build on each other: each expected value differs from the
    // one before, so a step that did nothing would fail.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        log.Clear();
        s.send();
        EXPECT_EQ(ScreenSleep::sleepTimeout(), s.timeout);
        EXPECT_EQ(log.Count(s.line), 1);
        // The saver follows the time-out: -2, the system's setting, allows it, and -1 does not.
        EXPECT_EQ(ScreenSleep::screenSaverAllowed(), s.timeout == -2);
    }
}

TEST_F(ScreenSleepManagerTest, EachSwitchKeepsItsSideOfTheTimeOut) {
    auto* m = Make();
    // Set before the first frame, because the component already reads it when it starts.
    m->disableScreenSleepWhenFocuson = false;
    Frames(1);
    EXPECT_EQ(ScreenSleep::sleepTimeout(), -2) << "never put to never-sleep";
    ApplicationEvents::SendFocus(true);
    EXPECT_EQ(ScreenSleep::sleepTimeout(), -2);
    EXPECT_TRUE(log.Has("OnApplicationFocus : True Sleep Time Out -2"));

    m->disableScreenSleepWhenFocuson = true;
    // This switch covers the pause as well as the quit. The focus event sets -1, and neither of
    // the two events after it changes that.
    m->enableScreenSlepWhenQuit = false;
    ApplicationEvents::SendFocus(true);
    ApplicationEvents::SendPause(true);
    ApplicationEvents::SendQuit();
    EXPECT_EQ(ScreenSleep::sleepTimeout(), -1) << "never handed back";
}

TEST_F(ScreenSleepManagerTest, ASecondInstanceDestroysItselfAndTheFirstOutlivesSceneChanges) {
    auto* first = Make();
    Frames(1);
    auto* second = Make("Another");
    // A raw pointer would dangle once the object destroys itself; the handle turns false instead
    // and can still be tested.
    Handle<GameObject> secondObject(second->gameObject());
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ScreenSleepManager::instance(), first);
    // Being in this scene is what keeps the first instance alive when the ordinary scenes are
    // replaced.
    EXPECT_EQ(first->gameObject()->scene()->name(), "DontDestroyOnLoad");
    log.Clear();
    ApplicationEvents::SendFocus(false);
    EXPECT_EQ(log.Count("OnApplicationFocus : False Sleep Time Out -2"), 1) << "only one instance answers";
}

TEST_F(ScreenSleepManagerTest, TheSplashSceneKeepsTheScreenAwake) {
    testsupport::UseBuildAssets();
    testsupport::ResetPrefs();
    // The build list is set before the load, which names its scene by one of these entries.
    SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
    SceneManager::LoadScene("Spalsh_ZRV");
    Frames(3);
    // The test makes no manager itself, so one found here came with the scene.
    GameObject* go = GameObject::Find("ScreenSleepManager");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<ScreenSleepManager>(), nullptr);
    EXPECT_EQ(ScreenSleep::sleepTimeout(), ScreenSleep::kNeverSleep);
    testsupport::ResetPrefs();
}

// In a real window (skipped where none opens; run under Xvfb by ctest).
class ScreenSaverWindowTest : public ScreenSleepManagerTest {
protected:
    void SetUp() override {
        ScreenSleepManagerTest::SetUp();
        DisplayOptions o;
        o.width = 320;
        o.height = 180;
        o.hidden = true;
        o.vsync = false;
        // A skip in SetUp leaves out the test body, but GoogleTest still runs TearDown, which
        // therefore has to cope with a display that never started.
        if (!Display::Start(o)) GTEST_SKIP() << "no OpenGL 3.3 display here";
    }
    void TearDown() override {
        Display::Stop();
        Renderer::Uninstall();
        Screen::SetVirtualSize(1280, 720);
        ScreenSleepManagerTest::TearDown();
    }
};

TEST_F(ScreenSaverWindowTest, TheScreenSaverIsOffOnlyWhileTheGameHasFocus) {
    // The window opens with the system's setting, not SDL's own screen-saver switch-off.
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    Make();
    Frames(1);
    // Reads the state from SDL itself, to show that the setting gets through to the real window
    // system and not just to ScreenSleep's own value.
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    ApplicationEvents::SendFocus(false);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    ApplicationEvents::SendFocus(true);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    // The game still has focus here, so the pause alone is enough to give the screen saver back.
    ApplicationEvents::SendPause(true);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}
