#pragma once
// Marks a person model whose hand is raised.
#include "engine/core/MonoBehaviour.h"

class HandUP : public engine::MonoBehaviour {
    PR_TYPE(HandUP, engine::MonoBehaviour)
};
