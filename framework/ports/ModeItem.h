#pragma once
// One row of the mode table: which mode, its lock state and star price, whether it uses fuel, a
// stored vehicle pose and whether the player has entered it yet. The fuel figures themselves
// belong to the meta game's table.
#include "engine/math/Vector3.h"
#include "framework/ports/ModeTypes.h"

struct ModeItem {
    ModeTypes ModeTye = ModeTypes::LevelMode;
    bool unlock = false;
    bool useOil = false;
    bool useCommonOil = true;
    int unlockStar = 36;  // 0 or less: unlocks itself on the first query
    engine::Vector3 oldPosition{0, 0, 0};
    engine::Vector3 oldAngle{0, 0, 0};
    bool haveEnteredFreeMode = false;
};
