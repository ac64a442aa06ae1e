#pragma once
// One point where two colliders touch, seen from the object receiving the callback: `normal`
// points from the other collider towards this one; `separation` is negative while they overlap.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

}  // namespace engine
