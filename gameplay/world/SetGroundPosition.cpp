/*
 * Finds the ground under a point with a vertical ray and places the object there. Awake and Start
 * each call SetTOGround if their flag is set, and it can also be called directly. The static
 * GetGroundPosition does the search without moving anything, so it can serve any point.
 */
#include "gameplay/world/SetGroundPosition.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

PR_REGISTER(SetGroundPosition) {
    type.Field("groundLayer", &SetGroundPosition::groundLayer);
    type.Field("groundDetectOffset", &SetGroundPosition::groundDetectOffset);
    type.Field("upOffset", &SetGroundPosition::upOffset);
    type.Field("setTOGroundInAwake", &SetGroundPosition::setTOGroundInAwake);
    type.Field("setTOGroundStart", &SetGroundPosition::setTOGroundStart);
    type.Field("groundPosiiton", &SetGroundPosition::groundPosiiton);
    type.Method("SetTOGround", &SetGroundPosition::SetTOGround);
}

void SetGroundPosition::Awake() {
    if (setTOGroundInAwake) SetTOGround();
}

void SetGroundPosition::Start() {
    if (setTOGroundStart) SetTOGround();
}

Vector3 SetGroundPosition::GetGroundPosition(const Vector3& source, float detectOffset, int layerMask) {
    const Vector3 up(0, 1, 0);
    // The search starts from the ray's bottom, which is also the answer when nothing counts as
    // ground. With source y 5 and an offset of 1 the ray runs from y 6 to y 4; a floor at 4.7
    // beats 4, and an upOffset of 0.05 then puts the object at 4.75.
    Vector3 result = source - up * detectOffset;
    for (const RaycastHit& hit : Physics::RaycastAll(source + up * detectOffset, -up, 2 * detectOffset, layerMask,
                                                     QueryTriggerInteraction::Collide)) {
        const Collider* c = hit.collider;
        if (!c) continue;
        const bool ground = !c->isTrigger() || c->gameObject()->name().find("Ground") != std::string::npos;
        if (ground && hit.point.y > result.y) result = hit.point;
    }
    return result;
}

void SetGroundPosition::SetTOGround() {
    GameObject* go = gameObject();
    // The state is noted before hiding, so an object that was inactive is not switched on at the
    // end.
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    groundPosiiton = GetGroundPosition(transform()->position()) + Vector3(0, 1, 0) * upOffset;
    transform()->set_position(groundPosiiton);
    go->SetActive(wasActive);
}
