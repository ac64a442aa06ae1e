#pragma once
// A traffic car. While it runs it is a kinematic body moved through its transform: it steers to
// its waypoint (a road control point), follows the ground below it, slows for obstacles ahead and
// spins its wheel models. A bump by another body makes it a dynamic body for `hitSleepTime`, after
// which it drives on from a standstill. Leaving the player's "CarMainTrigger" removes it.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/spline/SplineNode.h"
#include "gameplay/world/NpcCarState.h"

class NpcCar : public engine::MonoBehaviour {
    PR_TYPE(NpcCar, engine::MonoBehaviour)
public:
    static constexpr const char* kPlayerVolumeName = "CarMainTrigger";
    static constexpr const char* kLayerName = "NpcCar";

    engine::Handle<engine::SplineNode> target;       // the waypoint driven to
    engine::Handle<engine::Transform> ray;           // origin and direction of the obstacle ray
    float rayDistance = 0.5f;
    float speed = 5;
    float hitSleepTime = 5;
    engine::LayerMask groundLayer;
    engine::LayerMask barrierLayer;
    NpcCarState state = NpcCarState::run;
    float nowSpeed = 0;
    std::vector<engine::Handle<engine::Transform>> wheels;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerExit(engine::Collider* other) override;
    void ChangeToRun();

private:
    void FollowGround(float dt);
    void NextWaypoint();
    void SetDriven(bool driven);
};
