#pragma once
// A level's snow: at start it finds the scene's SnowChange and shows the effect `SnowType` names
// (1 fluffy, 2 fast, 3 blizzard, anything else none). Without a SnowChange in the scene: one
// warning, the snow is left out.
#include "engine/core/MonoBehaviour.h"

class LevelCreater_Helicopter : public engine::MonoBehaviour {
    PR_TYPE(LevelCreater_Helicopter, engine::MonoBehaviour)
public:
    int SnowType = 0;

    void Start() override;
};
