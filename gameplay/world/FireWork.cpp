/*
 * Plays the linked effect for colliders tagged Player; nothing is latched, so each such entry
 * calls Play again.
 */
#include "gameplay/world/FireWork.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

using namespace engine;

PR_REGISTER(FireWork) {
    type.Field("effect", &FireWork::effect);
}

void FireWork::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (ParticleSystem* p = effect.get()) p->Play();
}
