#pragma once
// Whether a query (ray cast, overlap) reports trigger colliders. UseGlobal follows
// Physics::queriesHitTriggers().
namespace engine {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
