/*
 * Turns window events and the engine's quit into calls on components. SDL events and direct Send
 * calls take the same path, and pause and focus are stored before delivery, so a handler that asks
 * paused() or focused() sees the new value. Install and Uninstall manage the two listeners, where
 * an id of 0 means none.
 */
#include "engine/platform/ApplicationEvents.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"

namespace engine {

namespace {

int gListener = 0;
int gQuitListener = 0;
bool gFocused = true;
bool gPaused = false;

// The receivers as they stand now: a handler that makes or destroys objects changes nothing
// for this delivery, and a component destroyed meanwhile is skipped.
template <class F>
void Deliver(F&& call) {
    std::vector<Handle<Component>> receivers;
    for (GameObject* go : World::Get().AllGameObjects()) {
        if (!go->activeInHierarchy() || go->IsDestroyRequested()) continue;
        for (const auto& c : go->components())
            if (c->awakeCalled() && !c->IsDestroyRequested()) receivers.emplace_back(c.get());
    }
    // Activity was judged while collecting, so a component whose object an earlier handler
    // deactivated is still called.
    for (auto& h : receivers)
        if (Component* c = h.get()) call(c);
}

}  // namespace

void ApplicationEvents::HandleSdlEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: SendFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SendFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: SendPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a maximised window returns to normal size, which
            // must not send a resume without a pause.
            if (gPaused) SendPause(false);
            break;
        default: break;
    }
}

void ApplicationEvents::Install() {
    // Drops earlier listeners first, so installing twice does not deliver each event twice. The
    // state below is reset without telling the components.
    Uninstall();
    gFocused = true;
    gPaused = false;
    gListener = Display::AddEventListener([](const SDL_Event& e) { HandleSdlEvent(e); });
    gQuitListener = Engine::Get().AddQuitListener([] { SendQuit(); });
}

void ApplicationEvents::Uninstall() {
    if (gListener) Display::RemoveEventListener(gListener);
    if (gQuitListener) Engine::Get().RemoveQuitListener(gQuitListener);
    // Cleared so that a second Uninstall does nothing.
    gListener = gQuitListener = 0;
}

void ApplicationEvents::SendPause(bool paused) {
    gPaused = paused;
    Deliver([paused](Component* c) { c->OnApplicationPause(paused); });
}

void ApplicationEvents::SendFocus(bool focused) {
    gFocused = focused;
    Deliver([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void ApplicationEvents::SendQuit() {
    Deliver([](Component* c) { c->OnApplicationQuit(); });
}

bool ApplicationEvents::focused() { return gFocused; }
bool ApplicationEvents::paused() { return gPaused; }

}  // namespace engine
