#pragma once
// A body the physics simulation moves. Colliders on this object and on its children (down to the
// next Rigidbody) are its shape, joined as one compound body; each still reports as its own
// object. Dynamic bodies write their pose back to the Transform after every fixed step; kinematic
// ones follow their Transform (or MovePosition / MoveRotation) and push dynamic bodies aside.
//
// Forces added between steps are applied in the next step. The centre of mass and the inertia come
// from the colliders (uniform density) unless set.
//
// Template fields: mass, drag, angularDrag, useGravity, isKinematic, constraints (flags),
// centerOfMass ([x, y, z], local; set means not computed from the colliders), maxAngularVelocity,
// sleepThreshold, interpolation (0 none, 1 interpolate).
//
// Interpolation: the physics steps at 0.02 s while frames come at the display's rate. An
// interpolating body shows, from the end of Update until the next frame begins (LateUpdate, the
// follow camera, rendering), the pose between its last two steps that matches the frame's time;
// FixedUpdate, Update and physics queries see the stepped pose. Moving its Transform in that
// window still teleports it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
class PhysicsWorld;
}  // namespace physics_detail

class Rigidbody : public Component {
    PR_TYPE(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float m);
    float drag() const { return drag_; }
    void set_drag(float d);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool g);
    enum class Interpolation { None = 0, Interpolate = 1 };
    Interpolation interpolation() const { return interpolation_; }
    void set_interpolation(Interpolation i) { interpolation_ = i; }
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool k);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints c);
    bool freezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints::FreezeRotation); }
    void set_freezeRotation(bool f);
    // Angular speed cap in radians per second.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void set_maxAngularVelocity(float v);
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void set_sleepThreshold(float t);

    Vector3 velocity() const;
    void set_velocity(const Vector3& v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& w);

    // Local to this object (rotation frame, unscaled). Setting it stops the automatic value.
    Vector3 centerOfMass() const;
    void set_centerOfMass(const Vector3& c);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal inertia in the body's frame (kg m^2). Setting it stops the automatic value.
    Vector3 inertiaTensor() const;
    void set_inertiaTensor(const Vector3& i);
    void ResetInertiaTensor();

    // The body's pose in the simulation as of the last step (the Transform follows after each
    // step; a Transform moved since is picked up by the next step or query).
    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    // Kinematic: moves there during the next step (pushing what is in the way). Dynamic: places the
    // body there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point (linear plus angular part).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class physics_detail::PhysicsWorld;
    friend struct RigidbodyFields;
    void Changed();  // a setting the simulation mirrors changed

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Interpolation interpolation_ = Interpolation::None;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7;
    float sleepThreshold_ = 0.005f;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    bool customInertia_ = false;
    Vector3 inertia_{1, 1, 1};
    // Held until the body is in the simulation (or while it is asleep).
    Vector3 velocity_, angularVelocity_;
    // Accumulated for the next step: continuous force and torque, instant velocity changes.
    Vector3 force_, torque_, torqueAcceleration_, angularImpulse_, deltaVelocity_, deltaAngularVelocity_;
    bool hasMoveTarget_ = false, hasRotateTarget_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace engine
