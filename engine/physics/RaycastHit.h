#pragma once
// What a ray cast reports: the nearest point the ray touched, the surface normal there, the
// distance from the origin, and the collider (with its body and the body's transform, or the
// collider's transform when it has none). triangleIndex is the mesh triangle, -1 for other shapes.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    int triangleIndex = -1;
};

}  // namespace engine
