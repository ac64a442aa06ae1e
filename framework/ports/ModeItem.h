#pragma once
// One row of the mode table: which mode, its lock state and star price, whether it uses fuel (the
// table's shared tank or its own), a stored vehicle pose and whether the player has entered it yet.
#include "engine/math/Vector3.h"
#include "framework/ports/OilData.h"
#include "framework/ports/ModeTypes.h"

struct ModeItem {
    ModeTypes ModeTye = ModeTypes::LevelMode;
    bool unlock = false;
    bool useOil = false;
    bool useCommonOil = true;
    OilData oilData;
    int unlockStar = 36;  // 0 or less: unlocks itself on the first query
    engine::Vector3 oldPosition{0, 0, 0};
    engine::Vector3 oldAngle{0, 0, 0};
    bool haveEnteredFreeMode = false;
};
