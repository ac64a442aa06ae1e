/*
 * Limits a capsule's dimensions as they are set, reports each change to the simulation and derives
 * the local box from them. Template fields use the same setters, so loaded values are limited too.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cmath>

namespace engine {

PR_REGISTER(CapsuleCollider) {
    type.Property<Vector3>("center", [](const CapsuleCollider& c) { return c.center(); },
                           [](CapsuleCollider& c, Vector3 v) { c.set_center(v); });
    type.Property<float>("radius", [](const CapsuleCollider& c) { return c.radius(); },
                         [](CapsuleCollider& c, float v) { c.set_radius(v); });
    type.Property<float>("height", [](const CapsuleCollider& c) { return c.height(); },
                         [](CapsuleCollider& c, float v) { c.set_height(v); });
    type.Property<int>("direction", [](const CapsuleCollider& c) { return c.direction(); },
                       [](CapsuleCollider& c, int v) { c.set_direction(v); });
}

void CapsuleCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void CapsuleCollider::set_radius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}
void CapsuleCollider::set_height(float h) {
    height_ = std::fabs(h);
    ShapeChanged();
}
void CapsuleCollider::set_direction(int d) {
    // Values outside the three axes go to the nearest one: -1 becomes 0 (X), 7 becomes 2 (Z).
    direction_ = std::clamp(d, 0, 2);
    ShapeChanged();
}

Bounds CapsuleCollider::LocalBounds() const {
    // The length is at least the diameter: radius 0.5 with height 0.4 gives a 1 x 1 x 1 box, with
    // height 2 along Y 1 x 2 x 1.
    float length = std::max(height_, 2 * radius_);
    Vector3 size(2 * radius_, 2 * radius_, 2 * radius_);
    if (direction_ == 0) size.x = length;
    else if (direction_ == 1) size.y = length;
    else size.z = length;
    return Bounds(center_, size);
}

}  // namespace engine
