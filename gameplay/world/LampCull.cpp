/*
 * Switches the linked projector along with the renderer's visibility messages; Start turns it off,
 * so it stays dark until the first visible message.
 */
#include "gameplay/world/LampCull.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/Projector.h"

using namespace engine;

PR_REGISTER(LampCull) {
    type.Field("light", &LampCull::light);
    // These two override nothing, unlike Start, so they are exposed by name.
    type.Method("OnBecameVisible", &LampCull::OnBecameVisible);
    type.Method("OnBecameInvisible", &LampCull::OnBecameInvisible);
}

void LampCull::Start() {
    if (Projector* p = light.get()) p->set_enabled(false);
}

void LampCull::OnBecameVisible() {
    if (Projector* p = light.get()) p->set_enabled(true);
}

void LampCull::OnBecameInvisible() {
    if (Projector* p = light.get()) p->set_enabled(false);
}
