/*
 * Spawns NPC cars on request and lays out the points that request them. CreatPoints builds the
 * layout: it clears the old points, collects the splines into roads and places triggers that know
 * this system and their target waypoint. In play, a trigger is handed to CreatCar, which filters
 * the request, instantiates a template and records the car in npcList, the list the cap is
 * measured on. Two delayed calls from Start switch the roads off and open spawning.
 */
#include "gameplay/world/EasyTrafficSystem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "gameplay/world/CreatCarTrigger.h"
#include "gameplay/world/NpcCar.h"
#include "gameplay/world/TrafficRandom.h"

using namespace engine;

PR_REGISTER(EasyTrafficSystem) {
    type.Field("roads", &EasyTrafficSystem::roads);
    type.Field("cars", &EasyTrafficSystem::cars);
    type.Field("creatPointDistance", &EasyTrafficSystem::creatPointDistance);
    type.Field("npcList", &EasyTrafficSystem::npcList);
    type.Field("maxNpc", &EasyTrafficSystem::maxNpc);
    type.Field("canUse", &EasyTrafficSystem::canUse);
    type.Field("oldCarPosition", &EasyTrafficSystem::oldCarPosition);
    type.Field("oldCarAngle", &EasyTrafficSystem::oldCarAngle);
    type.Method("SetAllRoadNoActive", &EasyTrafficSystem::SetAllRoadNoActive);
    type.Method("SetCanUse", &EasyTrafficSystem::SetCanUse);
}

void EasyTrafficSystem::Start() {
    Invoke("SetAllRoadNoActive", 0.1f);
    Invoke("SetCanUse", 1.0f);
}

void EasyTrafficSystem::SetAllRoadNoActive() {
    for (auto& road : roads)
        if (Spline* s = road.get()) s->gameObject()->SetActive(false);
}

void EasyTrafficSystem::SetCanUse() { canUse = true; }

void EasyTrafficSystem::CreatCar(CreatCarTrigger* creatPoint) {
    if (!canUse || !creatPoint) return;
    // Draws 0 to 30 refuse and 31 to 99 go on, so 69 of the 100 values pass.
    if (TrafficRandom::Range(0, 100) < 31) return;
    // Cars gone or due for destruction leave the list before the cap is tested: 10 entries with 2
    // of them dying count as 8, so a spawn is allowed again.
    std::erase_if(npcList, [](const Handle<NpcCar>& h) { return !h || h->gameObject()->IsDestroyRequested(); });
    if (static_cast<int>(npcList.size()) >= maxNpc) return;
    std::erase_if(cars, [](const std::shared_ptr<Template>& t) { return !t; });
    if (cars.empty()) {
        // Logged once per system, since each further request would otherwise repeat it.
        if (!reportedNoCars_) {
            reportedNoCars_ = true;
            Log::Error("EasyTrafficSystem \"" + gameObject()->name() + "\" has no NPC car templates in cars", gameObject());
        }
        return;
    }
    // Range excludes its upper bound, so the index stays below the size, which is at least 1 here.
    const auto& chosen = cars[static_cast<size_t>(TrafficRandom::Range(0, static_cast<int>(cars.size())))];
    Transform* at = creatPoint->transform();
    GameObject* car = Instantiate(chosen, at->position(), Quaternion::LookRotation(at->forward()));
    auto* npc = car ? car->GetComponent<NpcCar>() : nullptr;
    // Without an NpcCar the instance could be neither given a target nor counted, so it is removed
    // again.
    if (!npc) {
        Log::Error("NPC car template \"" + (car ? car->name() : std::string("?")) + "\" has no NpcCar", gameObject());
        if (car) Destroy(car);
        return;
    }
    npc->target = creatPoint->target;
    npcList.push_back(npc);
}

void EasyTrafficSystem::FreashPoint(Transform* cartarget) {
    if (!cartarget) return;
    FreashPoint(cartarget->position(), cartarget->eulerAngles());
}

void EasyTrafficSystem::FreashPoint(const Vector3& targetPosition, const Vector3& targetAngle) {
    oldCarPosition = targetPosition + Vector3(0, 1, 0);
    oldCarAngle = targetAngle;
}

void EasyTrafficSystem::CreatPoints() {
    CreatPoints(Resources::Load<Template>(CreatCarTrigger::kTemplateName));
}

void EasyTrafficSystem::CreatPoints(const std::shared_ptr<Template>& pointTemplate) {
    for (auto* old : gameObject()->GetComponentsInChildren<CreatCarTrigger>(true)) DestroyImmediate(old->gameObject());
    roads.clear();
    // Inactive roads are included, because SetAllRoadNoActive may have switched them off.
    for (auto* road : gameObject()->GetComponentsInChildren<Spline>(true)) roads.push_back(road);
    if (!pointTemplate) {
        Log::Error("EasyTrafficSystem cannot lay spawn points: no \"CarTriggerPoint\" template", gameObject());
        return;
    }
    // A zero or negative distance falls back to 10, which keeps the spacing positive.
    float step = creatPointDistance > 0 ? creatPointDistance : 10;
    for (auto& handle : roads) {
        Spline* road = handle.get();
        road->Refresh();
        if (!road->ready()) continue;
        // The same spacing rule the town generator lays its points with.
        for (float t : road->curve().EvenSpacing(step)) {
            // Parented to the system, not the road, so deactivating the road leaves the point
            // active.
            GameObject* point = Instantiate(pointTemplate, transform());
            point->set_name(CreatCarTrigger::kTemplateName);
            auto* trigger = point->GetComponent<CreatCarTrigger>();
            if (!trigger) trigger = point->AddComponent<CreatCarTrigger>();
            trigger->rootSystem = this;
            // With control points at 0, 10 and 25, a t of 12 gives index 2; a negative index
            // leaves target unset.
            int first = road->curve().FirstPointAtOrAfter(t);
            if (first >= 0) trigger->target = road->nodes()[static_cast<size_t>(first)];
            point->transform()->set_position(road->GetPosition(t));
            point->transform()->set_forward(road->GetTangent(t));
        }
    }
}
