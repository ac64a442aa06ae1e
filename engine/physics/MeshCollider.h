#pragma once
// A triangle mesh. Non-convex meshes are for static and kinematic objects (roads, kerbs,
// buildings); on a dynamic Rigidbody a mesh is used as its convex hull. Without a sharedMesh the
// object's MeshFilter mesh is used. Rays and queries see the outside faces only.
// Template fields: sharedMesh (catalogue path, "Primitive/Cube" or a model), convex.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
    PR_TYPE(MeshCollider, Collider)
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> m);
    bool convex() const { return convex_; }
    void set_convex(bool c);

    // The mesh in use: sharedMesh, else the object's MeshFilter mesh.
    std::shared_ptr<Mesh> EffectiveMesh() const;

protected:
    Bounds LocalBounds() const override;

private:
    friend struct MeshColliderFields;
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
