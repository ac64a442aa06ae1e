#pragma once
// The program's window: an SDL2 window with an OpenGL 3.3 core context, the GL renderer drawing
// the virtual screen letterboxed into it, the event pump and the debug panels (Dear ImGui). In
// headless mode it opens nothing and installs the null renderer.
//
//   engine::Display::Start({.headless = cl.headless, .width = cl.width, .height = cl.height,
//                           .screenshotPath = cl.screenshot});
//   ... frames ...
//   engine::Display::Stop();   // after the last frame: writes the screenshot, closes the window
//
// Frame hooks it installs: Input (order -1000) pumps SDL events, turns SDL_QUIT into
// Engine::RequestQuit() and hands every event to the listeners (mouse and keyboard events that
// the visible debug panels take are kept from them); Render (order 1000, after the renderer's
// hook) presents the frame, draws the debug panels and swaps.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/DisplayOptions.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Object;

class Display {
public:
    // Returns false when a window was asked for and could not be opened: that is logged, and the
    // run goes on headless.
    static bool Start(const DisplayOptions& options);
    static void Stop();
    static bool running();
    static bool headless();
    // True when buffer swaps wait for the display, so the loop need not sleep: vsync was accepted
    // and, over the first frames, swaps were seen to wait.
    static bool pacedByDisplay();
    static SDL_Window* window();

    // Every SDL event, in order, during the Input phase. Returns an id for RemoveEventListener.
    static int AddEventListener(std::function<void(const SDL_Event&)> listener);
    static void RemoveEventListener(int id);

    // Window coordinates (SDL's: origin top left, y down, in window points) to virtual-screen
    // pixels (origin bottom left, y up), through the letterbox. Headless: the window is the
    // virtual screen.
    static Vector2 WindowToScreen(const Vector2& windowPoint);
    // Touch coordinates (0..1 over the window, origin top left) to virtual-screen pixels.
    static Vector2 NormalizedWindowToScreen(const Vector2& normalized);
    // Window size in points (headless: the virtual screen's size).
    static Vector2 windowSize();

    // Debug panels: `draw` runs inside an ImGui window titled `name` each frame the panels are
    // shown. With an owner, the panel goes when the owner is destroyed. Headless never draws them.
    static int AddDebugPanel(const std::string& name, std::function<void()> draw, const Object* owner = nullptr);
    static void RemoveDebugPanel(int id);
    static std::vector<std::string> DebugPanelNames();
    static void SetDebugPanelsVisible(bool visible);
    static bool debugPanelsVisible();

    // Writes the last frame as PNG now; false headless or on failure (logged).
    static bool SaveScreenshot(const std::string& file);

    // The Input hook's work, public for tests that pump by hand.
    static void PumpEvents();
};

}  // namespace engine
