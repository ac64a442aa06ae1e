/*
 * Moves a load between the hook and the open scene. Hooking and unhooking change the same things
 * together: the body's kinematic flag, isHooked, the parent and the hook's HookedObj. The hook and
 * the load point at each other, so a change to one side needs the matching change on the other.
 */
#include "gameplay/level/HangObj.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/level/HelicopterTaskNode.h"
#include "gameplay/vehicles/HookAnimation.h"

using namespace engine;

PR_REGISTER(HangObj) {
    type.Field("connectPoint", &HangObj::connectPoint);
    type.Field("isHooked", &HangObj::isHooked);
}

void HangObj::SetHooked(HookAnimation* hook) {
    if (!hook) hook = HelicopterTaskNode::UserHook();
    // A dynamic body would be pulled away by gravity and collisions; a kinematic one follows its
    // parent.
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->set_isKinematic(true);
    isHooked = true;
    Transform* point = hook ? hook->connectPoint.get() : nullptr;
    // A hook without a connect point carries the load at its own position.
    if (!point && hook) point = hook->transform();
    if (!point) {
        Log::Error("HangObj " + gameObject()->name() + ": no hook to hang from", gameObject());
        return;
    }
    transform()->SetParent(point, true);
    // Only the position is snapped to the point; the load keeps the rotation it had when it was
    // picked up.
    transform()->set_position(point->position());
    hook->HookedObj = gameObject();
    // One line per change of hands, so scripted runs can follow the load.
    Log::Info("Load " + gameObject()->name() + " hangs on the hook", gameObject());
}

void HangObj::SetUnHooked(HookAnimation* hook) {
    if (!hook) hook = HelicopterTaskNode::UserHook();
    // Handed back to physics, so the load falls once it has left its parent.
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->set_isKinematic(false);
    isHooked = false;
    transform()->SetParent(nullptr, true);
    if (hook) hook->HookedObj = nullptr;
    Log::Info("Load " + gameObject()->name() + " dropped; the hook is empty", gameObject());
}

void HangObj::OnTriggerExit(Collider* other) {
    if (!other || other->gameObject()->tag() != kHookTag) return;
    isHooked = false;
    transform()->SetParent(nullptr, true);
}
