/*
 * Publishes a box's center and size as template fields and sends both through the setters, so that
 * a loaded value reaches the simulation by ShapeChanged() like one set from code.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldCodec.h"

namespace engine {

PR_REGISTER(BoxCollider) {
    type.Property<Vector3>("center", [](const BoxCollider& c) { return c.center(); },
                           [](BoxCollider& c, Vector3 v) { c.set_center(v); });
    type.Property<Vector3>("size", [](const BoxCollider& c) { return c.size(); },
                           [](BoxCollider& c, Vector3 v) { c.set_size(v); });
}

void BoxCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::set_size(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

}  // namespace engine
