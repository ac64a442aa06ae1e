// Pause, focus and quit reach the components of active objects, from injected calls and from
// the window's SDL events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/Display.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// Shared by the probes and filled in delivery order. It outlives a single test, so SetUp has to
// clear it or lines from an earlier test would still be there.
std::vector<std::string> gHeard;

class AppEventProbe : public MonoBehaviour {
    PR_TYPE(AppEventProbe, MonoBehaviour)
public:
    void OnApplicationPause(bool p) override { gHeard.push_back(name() + " pause " + (p ? "1" : "0")); }
    void OnApplicationFocus(bool f) override {
        gHeard.push_back(name() + " focus " + (f ? "1" : "0"));
        // Objects made while the event is delivered wait for the next one.
        if (spawn) GameObject::Create("spawned")->AddComponent<AppEventProbe>();
        // Cleared after the first focus event, so one event makes one extra object and the later
        // focus event makes none.
        spawn = false;
    }
    void OnApplicationQuit() override { gHeard.push_back(name() + " quit"); }
    bool spawn = false;
};
PR_REGISTER(AppEventProbe) {}
}  // namespace

class ApplicationEventsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gHeard.clear();
    }
    void TearDown() override {
        ApplicationEvents::Uninstall();
        EngineTest::TearDown();
    }
};

TEST_F(ApplicationEventsTest, ActiveComponentsHearEveryEventInCreationOrder) {
    auto* a = GameObject::Create("a")->AddComponent<AppEventProbe>();
    auto* off = GameObject::Create("off")->AddComponent<AppEventProbe>();
    off->gameObject()->SetActive(false);
    auto* disabled = GameObject::Create("disabled")->AddComponent<AppEventProbe>();
    disabled->set_enabled(false);  // a disabled component still hears them
    auto* gone = GameObject::Create("gone")->AddComponent<AppEventProbe>();
    // No frame runs between this call and the first event, so the expected list also shows that an
    // object waiting for destruction no longer hears anything.
    Destroy(gone->gameObject());
    a->spawn = true;

    ApplicationEvents::SendFocus(false);
    ApplicationEvents::SendPause(true);
    ApplicationEvents::SendPause(false);
    ApplicationEvents::SendFocus(true);
    ApplicationEvents::SendQuit();
    // "spawned" is made during the first focus event, so that event has two lines and the later
    // ones have three. It comes last because it was created last.
    EXPECT_EQ(gHeard, (std::vector<std::string>{
                          "a focus 0", "disabled focus 0",
                          "a pause 1", "disabled pause 1", "spawned pause 1",
                          "a pause 0", "disabled pause 0", "spawned pause 0",
                          "a focus 1", "disabled focus 1", "spawned focus 1",
                          "a quit", "disabled quit", "spawned quit",
                      }));
    // The getters follow the last focus and pause sent, true and false here; the quit changes
    // neither.
    EXPECT_TRUE(ApplicationEvents::focused());
    EXPECT_FALSE(ApplicationEvents::paused());
}

TEST_F(ApplicationEventsTest, WindowEventsAndTheEngineQuitBecomeApplicationEvents) {
    ApplicationEvents::Install();
    GameObject::Create("probe")->AddComponent<AppEventProbe>();
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    // What the installed listener gets from the window's event pump.
    for (Uint8 ev : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED), Uint8(SDL_WINDOWEVENT_RESTORED),
                     Uint8(SDL_WINDOWEVENT_RESTORED), Uint8(SDL_WINDOWEVENT_FOCUS_GAINED), Uint8(SDL_WINDOWEVENT_MOVED)})
        ApplicationEvents::HandleSdlEvent(window(ev));
    // The quit does not pass through HandleSdlEvent; running the engine's quit listeners has to
    // produce the last line by itself.
    Engine::Get().RunQuitListeners();
    // Six window events give four lines: the second RESTORED finds the game no longer paused and
    // repeats nothing, and MOVED has no application event.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"probe focus 0", "probe pause 1", "probe pause 0", "probe focus 1",
                                                "probe quit"}));
}
