/*
 * Owns the window, its GL context and the choice of renderer, all kept in one DisplayState reached
 * through S(). Start opens the window or falls back to the null renderer, then adds the frame
 * hooks. From then on the Input hook runs PumpEvents, which passes events through the debug
 * overlay to the listeners, and the Render hook runs Present. Stop takes the screenshot while the
 * renderer still exists, removes the hooks and tears everything down.
 */
#include "engine/platform/Display.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// Listeners and their id counter are not reset by Start or Stop, so a listener stays registered
// across a restart. Hook ids of -1 mean that no hook is installed.
struct DisplayState {
    bool running = false;
    bool headless = true;
    bool vsyncAccepted = false;
    // Drivers may accept a swap interval and still not wait (software GL, virtual displays):
    // how long swaps take tells whether they really pace the frames.
    int swaps = 0;
    double averageSwapMs = 0;
    DisplayOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    int inputHook = -1, presentHook = -1;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners;
    int nextListenerId = 1;
};

DisplayState& S() {
    static DisplayState* s = new DisplayState();
    return *s;
}

// Also cleans up after an OpenWindow that failed half way: each step checks whether its part was
// created. The order matters, since the overlay and the renderer hold GL objects that belong to
// the context, and the context belongs to the window.
void CloseWindow() {
    DisplayState& s = S();
    DebugOverlay::Get().Shutdown();
    if (s.context) {
        SDL_GL_MakeCurrent(s.window, s.context);
        Renderer::Uninstall();  // GL objects go while their context is current
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
}

void Present() {
    DisplayState& s = S();
    if (!s.window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    // Another renderer type has no Present, so the cast skips it; the panels and the swap still
    // follow.
    if (auto* gl = dynamic_cast<GLRenderer*>(Renderer::current())) gl->Present(w, h);
    DebugOverlay::Get().Render(w, h);
    // Only the swap is timed, so slow drawing calls before it are not counted as waiting for the
    // display.
    Uint64 before = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(s.window);
    double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - before) /
                static_cast<double>(SDL_GetPerformanceFrequency());
    ++s.swaps;
    // A plain mean over the first 60 swaps, then a moving one in which each new swap weighs 1/60.
    // For example, swaps of 16 ms and 8 ms give 16, then 16 + (8 - 16) / 2 = 12.
    s.averageSwapMs += (ms - s.averageSwapMs) / std::min(s.swaps, 60);
}

// The window's first size: the virtual screen's, shrunk (same shape) to the desktop's room.
void InitialWindowSize(int& w, int& h) {
    w = Screen::width();
    h = Screen::height();
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // One factor for both sides keeps the shape, and the 1.0 stops it from enlarging. A 3200x1800
    // screen on a desktop with 3200x1000 usable gets min(1, 0.95, 900 / 1800) = 0.5, so the window
    // is 1600x900.
    float scale = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.9f / h});
    w = std::max(1, static_cast<int>(w * scale));
    h = std::max(1, static_cast<int>(h * scale));
}

// On failure this fills in the error and leaves whatever was already created; Start then calls
// CloseWindow to release it.
bool OpenWindow(std::string& error) {
    DisplayState& s = S();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    s.videoStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn off screen with their own depth buffer; the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    int w, h;
    InitialWindowSize(w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (s.options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    s.window = SDL_CreateWindow(s.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!s.window) {
        error = std::string("window: ") + SDL_GetError();
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = std::string("OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // epoxy reports the version as major * 10 + minor, so 33 is 3.3, and it can only ask once a
    // context is current.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (found " + std::to_string(epoxy_gl_version()) + ")";
        return false;
    }
    s.vsyncAccepted = s.options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.options.vsync) SDL_GL_SetSwapInterval(0);
    auto gl = std::make_unique<GLRenderer>();
    if (!gl->ok()) {
        error = "the renderer's shaders could not be built";
        return false;
    }
    // Installed only after its shaders were built, so a failed start never leaves a broken
    // renderer current.
    Renderer::Install(std::move(gl));
    // A failing overlay does not fail the window: the game runs on without panels.
    if (DebugOverlay::Get().Init(s.window, s.context)) DebugOverlay::Get().set_visible(s.options.showDebugPanels);
    Log::Info("Window opened: " + std::to_string(w) + "x" + std::to_string(h) + ", virtual screen " +
              std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
    // SDL turns the screen saver off for every window; the sleep time-out's code decides instead.
    ScreenSleep::ApplyToWindow();
    return true;
}

}  // namespace

bool Display::Start(const DisplayOptions& options) {
    // A second Start closes the first run, otherwise its hooks and window would be left behind.
    if (S().running) Stop();
    DisplayState& s = S();
    s.options = options;
    if (options.width > 0 && options.height > 0) Screen::SetVirtualSize(options.width, options.height);
    s.headless = options.headless;
    // Swap figures from an earlier window must not count towards pacedByDisplay for this one.
    s.vsyncAccepted = false;
    s.swaps = 0;
    s.averageSwapMs = 0;
    bool asked = true;
    if (!s.headless) {
        std::string error;
        if (!OpenWindow(error)) {
            Log::Error("The window could not be opened (" + error + "); running headless");
            // Releases the partly opened window before the null renderer takes over; from here the
            // run is treated like a headless one, but Start returns false.
            CloseWindow();
            s.headless = true;
            asked = false;
        }
    }
    if (s.headless) Renderer::Install(std::make_unique<NullRenderer>());
    s.inputHook = Engine::Get().AddHook(FramePhase::Input, [] { PumpEvents(); }, -1000);
    if (!s.headless) s.presentHook = Engine::Get().AddHook(FramePhase::Render, [] { Present(); }, 1000);
    s.running = true;
    return asked;
}

void Display::Stop() {
    DisplayState& s = S();
    if (!s.running) return;
    // Must come before the teardown below, which uninstalls the renderer that holds the frame.
    if (!s.headless && !s.options.screenshotPath.empty()) SaveScreenshot(s.options.screenshotPath);
    if (s.headless && !s.options.screenshotPath.empty())
        Log::Warning("Screenshot " + s.options.screenshotPath + " not written: a headless run draws no pixels");
    if (s.inputHook >= 0) Engine::Get().RemoveHook(s.inputHook);
    if (s.presentHook >= 0) Engine::Get().RemoveHook(s.presentHook);
    s.inputHook = s.presentHook = -1;
    if (s.headless) Renderer::Uninstall();
    else CloseWindow();
    s.running = false;
    s.headless = true;
    s.vsyncAccepted = false;
}

bool Display::running() { return S().running; }
bool Display::headless() { return S().headless; }
bool Display::pacedByDisplay() {
    const DisplayState& s = S();
    // Asks for 30 swaps so that a few odd ones at the start do not decide. At 60 Hz a waiting swap
    // can take up to about 16.7 ms, while a driver that returns at once stays below 1 ms and
    // leaves the loop to pace itself.
    return s.running && !s.headless && s.vsyncAccepted && s.swaps >= 30 && s.averageSwapMs > 1.0;
}
SDL_Window* Display::window() { return S().window; }

int Display::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    int id = S().nextListenerId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Display::RemoveEventListener(int id) {
    std::erase_if(S().listeners, [id](const auto& l) { return l.first == id; });
}

void Display::PumpEvents() {
    DisplayState& s = S();
    if (!s.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The overlay sees the event first, but quit and F1 are handled even when it takes the
        // event, so the panels cannot block either.
        bool taken = DebugOverlay::Get().ProcessEvent(e);
        if (e.type == SDL_QUIT) Engine::Get().RequestQuit();
        // Key repeats are ignored, so holding F1 toggles once.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat && DebugOverlay::Get().initialised())
            DebugOverlay::Get().set_visible(!DebugOverlay::Get().visible());
        if (taken) continue;
        // A listener may add or remove listeners: walk a copy.
        auto listeners = s.listeners;
        for (auto& [id, fn] : listeners) fn(e);
    }
}

Vector2 Display::windowSize() {
    DisplayState& s = S();
    if (!s.window) return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

Vector2 Display::WindowToScreen(const Vector2& windowPoint) {
    // The size is read at each call, so the mapping follows a resized window.
    Vector2 size = windowSize();
    return Letterbox::Fit(size.x, size.y, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))
        .WindowToVirtual(windowPoint);
}

Vector2 Display::NormalizedWindowToScreen(const Vector2& normalized) {
    Vector2 size = windowSize();
    // Scales to window points first: (0.5, 0.25) in an 800x600 window becomes (400, 150), which
    // then goes through the letterbox.
    return WindowToScreen(Vector2(normalized.x * size.x, normalized.y * size.y));
}

int Display::AddDebugPanel(const std::string& name, std::function<void()> draw, const Object* owner) {
    return DebugOverlay::Get().AddPanel(name, std::move(draw), owner);
}
void Display::RemoveDebugPanel(int id) { DebugOverlay::Get().RemovePanel(id); }
std::vector<std::string> Display::DebugPanelNames() { return DebugOverlay::Get().PanelNames(); }
void Display::SetDebugPanelsVisible(bool visible) { DebugOverlay::Get().set_visible(visible); }
bool Display::debugPanelsVisible() { return DebugOverlay::Get().visible(); }

bool Display::SaveScreenshot(const std::string& file) {
    Renderer* r = Renderer::current();
    if (S().headless || !r) return false;
    // Reading the frame back needs the window's context to be current on this thread.
    if (S().window && S().context) SDL_GL_MakeCurrent(S().window, S().context);
    return r->SaveScreenshot(file);
}

}  // namespace engine
