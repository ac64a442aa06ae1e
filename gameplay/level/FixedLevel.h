#pragma once
// An empty marker of hand-built levels; it does nothing.
#include "engine/core/MonoBehaviour.h"

class FixedLevel : public engine::MonoBehaviour {
    PR_TYPE(FixedLevel, engine::MonoBehaviour)
};
