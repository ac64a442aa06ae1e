#pragma once
// The hook: a pick-up task (isLoading) creates its load at start and, in place over the zone,
// lowers the hook and hangs the load on it 3 s later; a drop task lets the load on the hook fall
// and raises the hook. Either completes 0.5 s after its action.
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "gameplay/level/HelicopterTaskNode.h"

class Task_MoveObjs : public HelicopterTaskNode {
    PR_TYPE(Task_MoveObjs, HelicopterTaskNode)
public:
    float personPositionx = 0, personPositiony = 0, personPositionz = 0;
    engine::Handle<engine::Transform> objTransform;
    std::vector<std::shared_ptr<engine::Template>> hangObj;
    int objNumber = 0;
    engine::Handle<engine::GameObject> objInstance;
    bool isLoading = true;
    engine::Handle<HelicopterCtrl> helicopterCtrl;

    static constexpr float kHookDelay = 3;
    static constexpr float kThrowDelay = 0.01f;
    static constexpr float kCompleteDelay = 0.5f;

    void GetExData() override;
    void MissionStart() override;
    void ParkOK(engine::GameObject* probe) override;
    void ChangePosisionOver() override;
    void CreatObj();
    void DoHook();
    void DoThrow();
    void DelayComplete();
    void SavePosition();

protected:
    std::string MissingRefs() const override;
};
