#pragma once
// The level's traffic: the road splines under it (deactivated 0.1 s after start, kept as stored
// waypoints), the spawn points laid along them, and the NPC cars it created, at most `maxNpc`
// alive and none in the first second. It also keeps the player's recovery pose, which the first
// mission step and the spawn points the player crosses set and the level rule's recovery reads.
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"

class CreatCarTrigger;
class NpcCar;

class EasyTrafficSystem : public engine::MonoBehaviour {
    PR_TYPE(EasyTrafficSystem, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::Spline>> roads;
    std::vector<std::shared_ptr<engine::Template>> cars;    // NPC car templates, each with an NpcCar
    float creatPointDistance = 10;
    std::vector<engine::Handle<NpcCar>> npcList;
    int maxNpc = 10;
    bool canUse = false;
    engine::Vector3 oldCarPosition{-535.71f, -14.11899f, 778.52f};
    engine::Vector3 oldCarAngle{0, 85.42484f, 0};

    void Start() override;
    void SetAllRoadNoActive();
    void SetCanUse();

    // The spawn request of a spawn point: refused silently before `canUse`, on a draw below 31 of
    // 0..99, at the cap; otherwise a random template of `cars` at the point, driving to its target.
    void CreatCar(CreatCarTrigger* creatPoint);

    // Recovery pose := the transform's position one unit higher, and its Euler angles.
    void FreashPoint(engine::Transform* cartarget);
    void FreashPoint(const engine::Vector3& targetPosition, const engine::Vector3& targetAngle);

    // Lays the spawn points out again: every `creatPointDistance` along each road under the system,
    // an instance of `pointTemplate` facing along the road, targeting the first control point at
    // or after it. Used when the town is generated.
    void CreatPoints(const std::shared_ptr<engine::Template>& pointTemplate);
    void CreatPoints();   // with the resource template "CarTriggerPoint"

private:
    bool reportedNoCars_ = false;
};
