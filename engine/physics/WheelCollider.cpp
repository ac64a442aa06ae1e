/*
 * Exposes a wheel's tunable values as named template fields, keeps the shape values in range, and
 * turns the state left by the last vehicle step into a drawn pose and a ground contact. Fields are
 * written through the public setters, so a loaded value is clamped like one set by game code.
 * Centre, radius and suspension distance change the space the wheel covers, so their setters also
 * report a shape change.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PR_REGISTER(WheelCollider) {
    type.Property<Vector3>("center", [](const WheelCollider& w) { return w.center(); },
                           [](WheelCollider& w, Vector3 v) { w.set_center(v); });
    type.Property<float>("radius", [](const WheelCollider& w) { return w.radius(); },
                         [](WheelCollider& w, float v) { w.set_radius(v); });
    type.Property<float>("suspensionDistance", [](const WheelCollider& w) { return w.suspensionDistance(); },
                         [](WheelCollider& w, float v) { w.set_suspensionDistance(v); });
    type.Property<JointSpring>("suspensionSpring", [](const WheelCollider& w) { return w.suspensionSpring(); },
                               [](WheelCollider& w, JointSpring v) { w.set_suspensionSpring(v); });
    type.Property<WheelFrictionCurve>("forwardFriction", [](const WheelCollider& w) { return w.forwardFriction(); },
                                      [](WheelCollider& w, WheelFrictionCurve v) { w.set_forwardFriction(v); });
    type.Property<WheelFrictionCurve>("sidewaysFriction", [](const WheelCollider& w) { return w.sidewaysFriction(); },
                                      [](WheelCollider& w, WheelFrictionCurve v) { w.set_sidewaysFriction(v); });
    type.Property<float>("mass", [](const WheelCollider& w) { return w.mass(); },
                         [](WheelCollider& w, float v) { w.set_mass(v); });
    type.Property<float>("wheelDampingRate", [](const WheelCollider& w) { return w.wheelDampingRate(); },
                         [](WheelCollider& w, float v) { w.set_wheelDampingRate(v); });
    type.Property<float>("forceAppPointDistance", [](const WheelCollider& w) { return w.forceAppPointDistance(); },
                         [](WheelCollider& w, float v) { w.set_forceAppPointDistance(v); });
    type.Property<float>("motorTorque", [](const WheelCollider& w) { return w.motorTorque(); },
                         [](WheelCollider& w, float v) { w.set_motorTorque(v); });
    type.Property<float>("brakeTorque", [](const WheelCollider& w) { return w.brakeTorque(); },
                         [](WheelCollider& w, float v) { w.set_brakeTorque(v); });
    type.Property<float>("steerAngle", [](const WheelCollider& w) { return w.steerAngle(); },
                         [](WheelCollider& w, float v) { w.set_steerAngle(v); });
}

void WheelCollider::set_center(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void WheelCollider::set_radius(float r) {
    // The sign is dropped and the size kept above zero: -0.5 becomes 0.5, and 0 becomes 0.001.
    radius_ = std::max(std::fabs(r), 0.001f);
    ShapeChanged();
}

void WheelCollider::set_suspensionDistance(float d) {
    suspensionDistance_ = std::max(d, 0.0f);
    ShapeChanged();
}

Bounds WheelCollider::LocalBounds() const {
    // The wheel over its whole travel.
    Vector3 c = center_ - Vector3(0, suspensionDistance_ * 0.5f, 0);
    // With centre 0, radius 0.5 and distance 0.3 the box is 1.3 high around y = -0.15, from 0.5
    // (wheel top, fully compressed) to -0.8 (wheel bottom, fully extended). The diameter is used
    // sideways too, so steering keeps the wheel inside.
    return Bounds(c, Vector3(2 * radius_, 2 * radius_ + suspensionDistance_, 2 * radius_));
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    // A negative length means no step has run yet; the wheel is then placed at the bottom of its
    // travel.
    const float length = suspensionLength_ < 0 ? suspensionDistance_ : suspensionLength_;
    position = t->TransformPoint(center_) - t->up() * length;
    // Applied right to left: spin about the axle, then steering, then the object's rotation. With
    // the first two swapped, the spin would tip the steered axle.
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle_, Vector3(0, 1, 0)) *
               Quaternion::AngleAxis(spinAngle_, Vector3(1, 0, 0));
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    // Looked up from the handle on each call, so ground destroyed since the step gives null, not a
    // stale pointer.
    hit.collider = hitCollider_.get();
    return true;
}

}  // namespace engine
