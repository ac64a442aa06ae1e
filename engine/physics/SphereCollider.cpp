/*
 * Registers the sphere's centre and radius as properties written through the setters, so that each
 * write reports a shape change, and derives the local and world bounds.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"

namespace engine {

PR_REGISTER(SphereCollider) {
    type.Property<Vector3>("center", [](const SphereCollider& c) { return c.center(); },
                           [](SphereCollider& c, Vector3 v) { c.set_center(v); });
    type.Property<float>("radius", [](const SphereCollider& c) { return c.radius(); },
                         [](SphereCollider& c, float v) { c.set_radius(v); });
}

void SphereCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::set_radius(float r) {
    // A negative radius is stored as its magnitude, so the bounds don't turn inside out.
    radius_ = std::fabs(r);
    ShapeChanged();
}

Bounds SphereCollider::LocalBounds() const { return Bounds(center_, Vector3(2, 2, 2) * radius_); }

Bounds SphereCollider::WorldBounds() const {
    Vector3 s = transform()->lossyScale();
    // Matches the radius ShapeFactory builds: radius 0.5 at scale (1, -3, 2) gives 1.5.
    float r = radius_ * std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
    return Bounds(transform()->TransformPoint(center_), Vector3(2, 2, 2) * r);
}

}  // namespace engine
