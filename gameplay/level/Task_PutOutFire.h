#pragma once
// Fire-fighting: in place over the zone the helicopter sprays its task spray (no water spent)
// until the fire point is out, then the task completes.
#include "gameplay/level/HelicopterTaskNode.h"
#include "gameplay/world/FirePoint.h"

class Task_PutOutFire : public HelicopterTaskNode {
    PR_TYPE(Task_PutOutFire, HelicopterTaskNode)
public:
    engine::Handle<FirePoint> firePoint;
    float personPositionx = 0, personPositiony = 0, personPositionz = 0;
    engine::Handle<HelicopterCtrl> helicopterCtrl;

    void GetExData() override;
    void MissionStart() override;
    void ParkOK(engine::GameObject* probe) override;
    void ChangePosisionOver() override;
    void Update() override;
    void SavePosition();

protected:
    std::string MissingRefs() const override;

private:
    bool spraying_ = false;
};
