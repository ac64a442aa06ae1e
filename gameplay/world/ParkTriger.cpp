/*
 * Keeps the probe count and last probe that the parking zone polls each frame. Both directions
 * apply the same name test, so other objects never unbalance the count.
 */
#include "gameplay/world/ParkTriger.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

using namespace engine;

PR_REGISTER(ParkTriger) {
    type.Field("hitCount", &ParkTriger::hitCount);
    type.Field("target", &ParkTriger::target);
}

void ParkTriger::OnTriggerEnter(Collider* other) {
    if (other) OnEntered(other->gameObject());
}

void ParkTriger::OnTriggerExit(Collider* other) {
    if (other) OnExited(other->gameObject());
}

void ParkTriger::OnEntered(GameObject* other) {
    if (!other || other->name() != kProbeName) return;
    ++hitCount;
    target = other->transform();
}

void ParkTriger::OnExited(GameObject* other) {
    if (!other || other->name() != kProbeName) return;
    // With probes A and B inside, A leaving gives hitCount 1 and no target.
    target = nullptr;
    --hitCount;
}
