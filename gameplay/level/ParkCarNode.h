#pragma once
// The step "park the vehicle in the marked zone": its zone is hidden until the step starts, the
// step moves to the zone (so the guide arrow points there) and completes once the zone succeeds.
#include "gameplay/level/MissionNode.h"
#include "gameplay/world/ParkCarArea.h"

class ParkCarNode : public MissionNode {
    PR_TYPE(ParkCarNode, MissionNode)
public:
    engine::Handle<ParkCarArea> parckAre;

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void Update() override;
};
