/*
 * Deactivates both linked objects on a collision; an empty handle is skipped, and further hits
 * change nothing.
 */
#include "gameplay/world/FireRing.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

PR_REGISTER(FireRing) {
    type.Field("t0", &FireRing::t0);
    type.Field("t1", &FireRing::t1);
}

void FireRing::OnCollisionEnter(const Collision&) {
    if (GameObject* a = t0.get()) a->SetActive(false);
    if (GameObject* b = t1.get()) b->SetActive(false);
}
