#pragma once
// Landing on a pad: the task completes when its zone succeeds (the zone decides whether the
// helicopter must stand landed). Controls and the clock are not touched beyond handing them back.
#include "gameplay/level/HelicopterTaskNode.h"

class Task_Land : public HelicopterTaskNode {
    PR_TYPE(Task_Land, HelicopterTaskNode)
public:
    void ParkOK(engine::GameObject* probe) override;

protected:
    bool hasMarkers() const override { return false; }
};
