#pragma once
// Internal to engine/physics (includes Bullet): builds the Bullet shape of a collider at the
// object's world scale. Triangle data of meshes is shared between colliders of the same mesh.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null: the collider has nothing to collide with
    std::shared_ptr<void> data;               // shared triangle data the shape points into
    btVector3 center{0, 0, 0};                // the shape's origin in the object's local space (scaled)
    float volume = 0;
    bool concave = false;
    uint64_t meshVersion = 0;                 // 0 for shapes without a mesh
};

class ShapeFactory {
public:
    // `forceConvex`: a mesh is used as its convex hull whatever its setting (dynamic bodies).
    static BuiltShape Build(const Collider& collider, const Vector3& lossyScale, bool forceConvex);
    // Version of the mesh a mesh collider would use now (0 for other colliders or no mesh).
    static uint64_t CurrentMeshVersion(const Collider& collider);
};

}  // namespace engine::physics_detail
