/*
 * Copies a transform's position and Euler angles out and back; a null transform makes either call
 * do nothing.
 */
#include "gameplay/world/TransformInfo.h"

#include "engine/core/Transform.h"

using namespace engine;

void TransformInfo::SaveInfo(const Transform* t) {
    if (!t) return;
    position = t->position();
    rotation = t->eulerAngles();
}

void TransformInfo::LoadInfo(Transform* t) const {
    if (!t) return;
    t->set_position(position);
    t->set_eulerAngles(rotation);
}
