#pragma once
// The stand-in garage's way into play: a button handler that makes `modeType` the current mode
// (0 the career level, 1 the free car ride, 2 the free flight) and opens the play scene through
// the loading scene. The career level is the player's current level.
//   "onClick": [{"target": {"ref": "Canvas/Play", "component": "PlayModeButton"}, "method": "Go"}]
#include <string>

#include "engine/core/MonoBehaviour.h"

class PlayModeButton : public engine::MonoBehaviour {
    PR_TYPE(PlayModeButton, engine::MonoBehaviour)
public:
    int modeType = 0;
    std::string sceneName = "ingame";
    std::string loadingScene = "Loading";

    void Go();
};
