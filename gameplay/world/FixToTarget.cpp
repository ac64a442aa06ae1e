/*
 * Copies the target's pose in LateUpdate, so movement made during Update is already included;
 * without a target it stays put.
 */
#include "gameplay/world/FixToTarget.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

PR_REGISTER(FixToTarget) { type.Field("target", &FixToTarget::target); }

void FixToTarget::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    transform()->set_position(t->position());
    transform()->set_forward(t->forward());
}
