/*
 * Road points destroy their own objects at start, and a trigger contact between two of them can
 * pass a link along.
 */
#include "gameplay/world/RoadPoint.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

using namespace engine;

PR_REGISTER(RoadPoint) { type.Field("next", &RoadPoint::next); }

void RoadPoint::Start() { Destroy(gameObject()); }

void RoadPoint::OnTriggerEnter(Collider* other) {
    if (next || !other) return;
    auto* point = other->gameObject()->GetComponent<RoadPoint>();
    if (!point || point == this) return;
    // The link is copied before the other object is destroyed, since it lives on that object.
    next = point->next;
    Destroy(point->gameObject());
}
