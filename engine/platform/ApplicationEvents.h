#pragma once
// Application pause and resume, focus gained and lost, and quit, delivered to the components as
// OnApplicationPause(bool), OnApplicationFocus(bool) and OnApplicationQuit(). Every awake
// component of an object active in the hierarchy gets them, in object creation order.
//
// Install() takes them from the window's SDL events (focus gained/lost; minimised is a pause,
// restored a resume) and sends the quit when the engine quits. Headless runs have no window,
// so tests and stand-ins inject them with the Send... calls, which deliver at once.
union SDL_Event;

namespace engine {

class ApplicationEvents {
public:
    static void Install();
    static void Uninstall();
    // The Install listener's work, public for tests: a window event becomes an application event.
    static void HandleSdlEvent(const SDL_Event& e);

    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();

    // The last focus and pause state delivered (focused and not paused at start).
    static bool focused();
    static bool paused();
};

}  // namespace engine
