#pragma once
// The goods drop: in place over the zone the helicopter drops goodNumber + 1 goods, one a second
// from the start, the controls coming back at once; the task completes goodNumber seconds after
// the first. The waiting people only stand by.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "gameplay/level/PeopleTaskNode.h"

class CarParkGameRule;

class Task_ThrowGoods : public PeopleTaskNode {
    PR_TYPE(Task_ThrowGoods, PeopleTaskNode)
public:
    std::vector<std::shared_ptr<engine::Template>> goodPrefab;
    int goodNumber = 0;
    engine::Handle<CarParkGameRule> carParkGameRule;  // not used by the behaviour

    void GetExData() override;
    void ParkOK(engine::GameObject* probe) override;
    void ChangePosisionOver() override;
    void CompleteByName();

private:
    engine::Routine Drop();
};
