#pragma once
// Landing-point correction on a helicopter start step. Placing the helicopter asks it to start,
// which does nothing; AutoResvise snaps the object onto a landing point near it.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class AutoRevisePos : public engine::MonoBehaviour {
    PR_TYPE(AutoRevisePos, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::Transform>> parkpos;
    bool isDrop = false;

    void StartRevise();
    // Walks the landing points in order and keeps the last one nearer to the object than the
    // point listed before it; within 50 units the object moves onto it (10 units lower with
    // isDrop). A missing point is passed over; with none at all nothing moves.
    void AutoResvise();
    int reviseRequests = 0;  // how often StartRevise was asked for
};
