#pragma once
// A spawn point on a road (template and object "CarTriggerPoint"): a trigger volume that asks its
// traffic system for a car when the player's "CarMainTrigger" reaches it and no NPC car stands in
// it, and moves the player's recovery pose here when the parking probe "ParkCube" crosses it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/spline/SplineNode.h"

class EasyTrafficSystem;

class CreatCarTrigger : public engine::MonoBehaviour {
    PR_TYPE(CreatCarTrigger, engine::MonoBehaviour)
public:
    static constexpr const char* kTemplateName = "CarTriggerPoint";

    engine::Handle<EasyTrafficSystem> rootSystem;
    engine::Handle<engine::SplineNode> target;       // first waypoint of cars spawned here
    std::vector<engine::Handle<engine::GameObject>> occupyCars;

    // A point that comes with a level's town has no system yet: it takes the play scene's, found
    // once for every point of the town rather than by a search of the world per point.
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    static inline engine::Single<EasyTrafficSystem> sceneSystem_;
};
