#pragma once
// Showing and putting away the panel of a tip step: it leaves the step for the top level, freezes
// the game with a lock owned by the step, and becomes dismissable after 1 s of real time.
#include "engine/core/GameObject.h"

class MissionNode;

class TipPanel {
public:
    // False (nothing shown) when the step has no panel. `readOver` is set after 1 s of real time,
    // unless the step is gone by then.
    static bool Show(MissionNode* step, engine::GameObject* tip, bool& readOver);
    // Hides the panel, puts it back under the step and releases the step's lock.
    static void Hide(MissionNode* step, engine::GameObject* tip);
};
