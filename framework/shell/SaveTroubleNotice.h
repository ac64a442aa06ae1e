#pragma once
// Tells the player, besides the log, when saving has been failing for a while or a damaged save
// file was repaired: one short message box on the next screen that has a canvas. A notice stays
// due until the player dismisses it, so a screen that goes away at once does not swallow it.
#include <string>

#include "engine/prefs/PlayerPrefs.h"

class SaveTroubleNotice {
public:
    // Checks at every scene activation.
    static void Install();
    static void Uninstall();
    // Takes what the store has to say and shows what is due when the active scene has a canvas.
    // True when a box was shown.
    static bool ShowIfDue();
    // The due notice (None when nothing is to be said).
    static engine::PlayerPrefs::Notice Due();
    static std::string TextFor(engine::PlayerPrefs::Notice notice);
};
