/*
 * Tests the tag on the entering collider's own object, so a tag carried only by its parent posts
 * nothing.
 */
#include "gameplay/world/OutSideTriger.h"

#include "engine/physics/Collider.h"
#include "framework/shell/NotificationCenter.h"

using namespace engine;

PR_REGISTER(OutSideTriger) {}

void OutSideTriger::OnTriggerEnter(Collider* other) {
    if (other) OnEntered(other->gameObject());
}

void OutSideTriger::OnEntered(GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    NotificationCenter::DefaultCenter()->PostNotification(this, "OutSide");
}
