/*
 * Trigger callbacks choose what to watch and Update decides when it has stopped. Entering stores
 * the area object and looks up the rigid body on its direct parent; leaving clears target, which
 * suspends the check. Once parkOk is set, Update returns at once.
 */
#include "gameplay/world/EasyParkTrigger.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

PR_REGISTER(EasyParkTrigger) {
    type.Field("target", &EasyParkTrigger::target);
    type.Field("carbody", &EasyParkTrigger::carbody);
    type.Field("parkOk", &EasyParkTrigger::parkOk);
}

void EasyParkTrigger::OnTriggerEnter(Collider* other) {
    if (other) OnEntered(other->gameObject());
}

void EasyParkTrigger::OnTriggerExit(Collider* other) {
    if (other) OnExited(other->gameObject());
}

void EasyParkTrigger::OnEntered(GameObject* other) {
    if (!other || other->name() != kAreaName) return;
    target = other;
    Transform* parent = other->transform()->parent();
    // An area without a parent, or whose parent has no body, leaves carbody null and Update idle.
    carbody = parent ? parent->gameObject()->GetComponent<Rigidbody>() : nullptr;
}

void EasyParkTrigger::OnExited(GameObject* other) {
    if (other && target.get() == other) target = nullptr;
}

void EasyParkTrigger::Update() {
    if (parkOk || !target) return;
    Rigidbody* body = carbody.get();
    if (!body) return;
    const Vector3 local = body->transform()->InverseTransformDirection(body->velocity());
    // Reversing at -2 still counts as moving, while 0.05 either way counts as stopped; sideways
    // and vertical speed are not tested.
    if (std::fabs(local.z) < 0.1f) {
        Log::Info("parkok", gameObject());
        body->set_velocity(Vector3(0, 0, 0));
        parkOk = true;
    }
}
