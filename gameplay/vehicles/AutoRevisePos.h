#pragma once
// Landing-point correction on a helicopter start step. Placing the helicopter asks it to start;
// the correction itself does nothing yet.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class AutoRevisePos : public engine::MonoBehaviour {
    PR_TYPE(AutoRevisePos, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::Transform>> parkpos;
    bool isDrop = false;

    void StartRevise();
    int reviseRequests = 0;  // how often StartRevise was asked for
};
