#pragma once
// A wheel with suspension and tyre, for vehicles. It needs a Rigidbody on its object or above it
// (the car); every WheelCollider under one Rigidbody drives that body as one raycast vehicle. The
// wheel takes no part in collisions: each step a ray along the object's down axis, from
// `center` (the top of the suspension travel) over suspensionDistance plus radius, finds the
// ground, the suspension pushes the body up, and the tyre pushes it along the ground: motorTorque
// drives, brakeTorque holds (a braked car stays put on a slope its grip can hold), grip follows the
// friction curves and the load. The ray ignores triggers and the car's own colliders.
// steerAngle turns the wheel about its up axis (degrees, positive to the right). Forward is the
// object's forward axis.
//
// Template fields: center, radius, suspensionDistance, suspensionSpring, forwardFriction,
// sidewaysFriction, mass, wheelDampingRate, forceAppPointDistance, motorTorque, brakeTorque,
// steerAngle.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

namespace physics_detail {
class VehicleBody;
}

class WheelCollider : public Collider {
    PR_TYPE(WheelCollider, Collider)
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    float radius() const { return radius_; }
    void set_radius(float r);
    float suspensionDistance() const { return suspensionDistance_; }
    void set_suspensionDistance(float d);
    const JointSpring& suspensionSpring() const { return suspensionSpring_; }
    void set_suspensionSpring(const JointSpring& s) { suspensionSpring_ = s; }
    const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    void set_forwardFriction(const WheelFrictionCurve& c) { forwardFriction_ = c; }
    const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    void set_sidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction_ = c; }
    // Mass of the wheel (kg): its spin inertia.
    float mass() const { return mass_; }
    void set_mass(float m) { mass_ = m > 0.0001f ? m : 0.0001f; }
    // How fast a free wheel stops spinning.
    float wheelDampingRate() const { return wheelDampingRate_; }
    void set_wheelDampingRate(float r) { wheelDampingRate_ = r < 0 ? 0 : r; }
    // Where the suspension and tyre forces act, measured up from the bottom of the resting wheel.
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void set_forceAppPointDistance(float d) { forceAppPointDistance_ = d; }

    // Newton metres; positive drives forward.
    float motorTorque() const { return motorTorque_; }
    void set_motorTorque(float t) { motorTorque_ = t; }
    // Newton metres; never negative.
    float brakeTorque() const { return brakeTorque_; }
    void set_brakeTorque(float t) { brakeTorque_ = t < 0 ? 0 : t; }
    float steerAngle() const { return steerAngle_; }
    void set_steerAngle(float degrees) { steerAngle_ = degrees; }

    // Revolutions per minute; positive rolling forward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    // The share of the body's mass resting on this wheel.
    float sprungMass() const { return sprungMass_; }

    // Where the wheel is drawn: centre after suspension travel, turned by steering and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // False (hit untouched) while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Kept for code written against engines that sub-step wheels; the step here is fixed.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {}

protected:
    Bounds LocalBounds() const override;

private:
    friend class physics_detail::VehicleBody;
    friend struct WheelColliderFields;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_;
    WheelFrictionCurve forwardFriction_ = WheelFrictionCurve::ForwardDefault();
    WheelFrictionCurve sidewaysFriction_ = WheelFrictionCurve::SidewaysDefault();
    float mass_ = 20;
    float wheelDampingRate_ = 0.25f;
    float forceAppPointDistance_ = 0;
    float motorTorque_ = 0, brakeTorque_ = 0, steerAngle_ = 0;

    // Written by the vehicle each step.
    float rpm_ = 0;
    float spinAngle_ = 0;        // degrees, for the drawn pose
    float suspensionLength_ = -1;  // from the top of the travel to the wheel centre; -1 before the first step
    bool grounded_ = false;
    float sprungMass_ = 0;
    WheelHit hit_;
    Handle<Collider> hitCollider_;
};

}  // namespace engine
