#pragma once
// Showing and putting away the panel of a tip step or tip trigger (the owner): it leaves the owner
// for the top level, freezes the game with a lock owned by the owner, and becomes dismissable
// after 1 s of real time.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class TipPanel {
public:
    // False (nothing shown) when the owner has no panel. `readOver` is set after 1 s of real time,
    // unless the owner is gone by then.
    static bool Show(engine::MonoBehaviour* owner, engine::GameObject* tip, bool& readOver);
    // Hides the panel, puts it back under the owner and releases the owner's lock.
    static void Hide(engine::MonoBehaviour* owner, engine::GameObject* tip);
};
