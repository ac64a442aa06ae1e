#pragma once
// The screen's sleep time-out, over the SDL screen saver. The game sets one of two codes, which
// are also the numbers its log lines show: kNeverSleep (-1) keeps the screen awake (screen saver
// off), kSystemSetting (-2) hands the screen back to the system's setting (screen saver allowed).
// The code starts at the system setting; a window applies it when it opens (Display::Start), and
// every change after that at once. Headless, only the code is kept.
namespace engine {

class ScreenSleep {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int sleepTimeout();
    static void set_sleepTimeout(int code);

    // Applies the current code to the window's screen saver (no-op without a window).
    static void ApplyToWindow();
    // Whether the screen saver may run now: SDL's state with a window, else the code's meaning.
    static bool screenSaverAllowed();

    // Back to the system setting (tests).
    static void Reset();
};

}  // namespace engine
