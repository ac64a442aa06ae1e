/*
 * Passes the entering collider on as its object and tests that object's tag; every tagged entry
 * posts, since no state is kept here.
 */
#include "gameplay/world/EndTriger.h"

#include "engine/physics/Collider.h"
#include "framework/shell/NotificationCenter.h"

using namespace engine;

PR_REGISTER(EndTriger) {}

void EndTriger::OnTriggerEnter(Collider* other) {
    if (other) OnEntered(other->gameObject());
}

void EndTriger::OnEntered(GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    NotificationCenter::DefaultCenter()->PostNotification(this, "MissionComplete");
}
