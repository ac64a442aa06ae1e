#pragma once
// A person of a level: walks a boarding path, climbs at its end and fades out on top. The walk
// turns toward the next point (yaw only, 500 degrees a second), goes 0.4 units a second along its
// forward axis and passes a point once it is less than 1 unit away horizontally; the next-to-last
// point puts it at the foot of the climb, facing along the path's first leg. The climb rises 1 unit
// a second until it is within 3 units of the last point; then a black fade deactivates it.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class DancePeople : public engine::MonoBehaviour {
    PR_TYPE(DancePeople, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::Transform>> walkPoints;
    int nowPoint = 0;
    bool walkToTarget = false;
    bool isMale = true;  // the voice of its help calls

    static constexpr float kTurnSpeed = 500;
    static constexpr float kWalkSpeed = 0.4f;
    static constexpr float kClimbSpeed = 1;
    static constexpr float kPassDistance = 1;
    static constexpr float kFadeDistance = 3;

    void WalkToTarget(const std::vector<engine::Handle<engine::Transform>>& points);
    void changeOver();
    void Update() override;

    void PlayIdle();
    void PlayClimb();
    void PlayHandUp();
    void PlayRun();
    void PlayWalk();
    void PlaySwim();
    void SetSpeed();

private:
    engine::Animator* animator();
    void PlayAtRandomTime(const char* state);
    void ReachPoint();
};
