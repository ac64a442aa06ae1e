/*
 * Stores one sleep code and mirrors it onto the SDL screen saver while SDL video is initialised; a
 * code set earlier waits for ApplyToWindow.
 */
#include "engine/platform/ScreenSleep.h"

#include <SDL.h>

namespace engine {

namespace {
int gCode = ScreenSleep::kSystemSetting;

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

int ScreenSleep::sleepTimeout() { return gCode; }

void ScreenSleep::set_sleepTimeout(int code) {
    gCode = code;
    ApplyToWindow();
}

void ScreenSleep::ApplyToWindow() {
    if (!HasVideo()) return;
    // Codes other than kNeverSleep, even unlisted ones, allow the screen saver.
    if (gCode == kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool ScreenSleep::screenSaverAllowed() {
    if (HasVideo()) return SDL_IsScreenSaverEnabled() == SDL_TRUE;
    return gCode != kNeverSleep;
}

void ScreenSleep::Reset() { set_sleepTimeout(kSystemSetting); }

}  // namespace engine
