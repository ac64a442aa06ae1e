/*
 * Filters trigger entries by object name, so just the parking probe can reach the level rule; with
 * no current rule an entry has no effect.
 */
#include "gameplay/world/DeadZone.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"
#include "framework/ports/LevelRulePort.h"
#include "gameplay/world/ParkTriger.h"

using namespace engine;

PR_REGISTER(DeadZone) {
    type.Field("color", &DeadZone::color);
}

void DeadZone::OnTriggerEnter(Collider* other) {
    if (other) OnEntered(other->gameObject());
}

void DeadZone::OnEntered(GameObject* other) {
    if (!other || other->name() != ParkTriger::kProbeName) return;
    if (LevelRulePort* rule = LevelRulePort::Current()) rule->OutOfPowers();
}
