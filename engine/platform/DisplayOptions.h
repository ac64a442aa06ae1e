#pragma once
// How the program shows itself: a window with OpenGL, or nothing at all (headless).
#include <string>

namespace engine {

struct DisplayOptions {
    // No window, no GPU: the null renderer keeps the same state.
    bool headless = false;
    // The virtual screen (--size WxH); 0 keeps Screen's current size. The window opens at this
    // size (smaller, same shape, when the desktop has less room) and may be resized freely.
    int width = 0;
    int height = 0;
    // When set, Display::Stop writes the last frame there as PNG (windowed runs only).
    std::string screenshotPath;
    std::string title = "parkrescue";
    // Swap in step with the display; Display::pacedByDisplay() says whether it took effect.
    bool vsync = true;
    // Opens the window hidden (tests that draw and read back).
    bool hidden = false;
    // Shows the debug panels from the start (F1 toggles them).
    bool showDebugPanels = false;
};

}  // namespace engine
