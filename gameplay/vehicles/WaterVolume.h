#pragma once
// Marks the invisible volume the water cannon drops: the one thing that lowers a fire's hp.
#include "engine/core/MonoBehaviour.h"

class WaterVolume : public engine::MonoBehaviour {
    PR_TYPE(WaterVolume, engine::MonoBehaviour)
};
