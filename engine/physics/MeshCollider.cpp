/*
 * Holds a collider's own mesh and its convex flag, and calls ShapeChanged() from the setters so
 * that the shape follows. The bounds use the same EffectiveMesh() lookup, made afresh on each
 * call.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

PR_REGISTER(MeshCollider) {
    type.Property<std::shared_ptr<Mesh>>("sharedMesh", [](const MeshCollider& c) { return c.sharedMesh(); },
                                         [](MeshCollider& c, std::shared_ptr<Mesh> m) { c.set_sharedMesh(std::move(m)); });
    type.Property<bool>("convex", [](const MeshCollider& c) { return c.convex(); },
                        [](MeshCollider& c, bool v) { c.set_convex(v); });
}

void MeshCollider::set_sharedMesh(std::shared_ptr<Mesh> m) {
    // Unlike set_convex, there is no check for an equal value: setting the same mesh again still
    // reports a change.
    mesh_ = std::move(m);
    ShapeChanged();
}

void MeshCollider::set_convex(bool c) {
    if (convex_ == c) return;
    convex_ = c;
    ShapeChanged();
}

std::shared_ptr<Mesh> MeshCollider::EffectiveMesh() const {
    if (mesh_) return mesh_;
    if (auto* filter = GetComponent<MeshFilter>()) return filter->sharedMesh();
    return nullptr;
}

Bounds MeshCollider::LocalBounds() const {
    auto mesh = EffectiveMesh();
    // With neither mesh available the bounds are a default Bounds.
    return mesh ? mesh->bounds() : Bounds();
}

}  // namespace engine
