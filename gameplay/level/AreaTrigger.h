#pragma once
// A volume near the waiting people of a ladder or goods task: while the helicopter's probe
// ("ParkCube") is inside, the music is turned down (unless it is off) and each waiting person
// calls for help once on entry.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class PeopleTaskNode;
class Task_LadderNode;
class Task_ThrowGoods;

class AreaTrigger : public engine::MonoBehaviour {
    PR_TYPE(AreaTrigger, engine::MonoBehaviour)
public:
    int hitCount = 0;
    engine::Handle<engine::Transform> target;
    engine::Handle<Task_LadderNode> task_LadderNode;
    bool isThrowThing = false;
    engine::Handle<Task_ThrowGoods> task_ThrowGoods;

    static constexpr const char* kProbeName = "ParkCube";
    static constexpr float kQuietVolume = 0.2f;
    static constexpr float kFadeSeconds = 2;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    PeopleTaskNode* task() const;
};
