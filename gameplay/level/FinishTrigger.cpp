/*
 * Forwards a trigger entry to the current level rule; a null collider, another tag or an absent
 * rule means nothing happens.
 */
#include "gameplay/level/FinishTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "gameplay/level/CarParkGameRule.h"

using namespace engine;

PR_REGISTER(FinishTrigger) {}

void FinishTrigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->OnFinishTrigger();
}
