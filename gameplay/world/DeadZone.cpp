#include "gameplay/world/DeadZone.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"
#include "gameplay/level/CarParkGameRule.h"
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
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->OutOfPowers();
}
