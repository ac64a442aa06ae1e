#pragma once
// The ladder rescue: once the helicopter holds over the zone (or lands, with needLand), the
// waiting people walk the helicopter's boarding path one after another, `nextPeopleTime` apart,
// and climb in. The task completes in the first frame in which none of them is left.
#include "gameplay/level/PeopleTaskNode.h"
#include "gameplay/world/BusRoadInfo.h"

class Task_LadderNode : public PeopleTaskNode {
    PR_TYPE(Task_LadderNode, PeopleTaskNode)
public:
    bool needLand = false;
    engine::Handle<BusRoadInfo> info;

    void GetExData() override;
    void ParkOK(engine::GameObject* probe) override;
    void NextPeople();
    void LateUpdate() override;
    void SavePosition() {}
    void ShowTip2_2() {}
    void ShowTip2_3() {}

private:
    void SendCurrent();
    void BoardAllAtOnce();
    void Finish();
};
