#pragma once
// A marker with no behaviour of its own.
#include "engine/core/MonoBehaviour.h"

class Ball : public engine::MonoBehaviour {
    PR_TYPE(Ball, engine::MonoBehaviour)
};
