/*
 * Connects the game-facing Rigidbody component to its slot in the physics world. Enabling
 * registers it and disabling removes it; in between, slot_ leads to the Bullet body, which may not
 * be built yet, so code tests both pointers. Setters keep a cleaned value in fields, then either
 * write it straight to the body or mark the slot for a lazy rebuild through Changed(). Velocity
 * getters prefer the live body and fall back to the fields. Forces and move targets only collect
 * in fields, and MarkPending puts the body on the list that the next step reads.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::BodySlot;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;
using physics_detail::ToEngine;

// Optional vectors in templates: [x, y, z] sets the value, [] (or absent) leaves it automatic.
struct RigidbodyFields {
    static std::vector<float> CenterOfMass(const Rigidbody& r) {
        if (!r.customCenterOfMass_) return {};
        return {r.centerOfMass_.x, r.centerOfMass_.y, r.centerOfMass_.z};
    }
    // A list of any length other than three, such as two numbers, counts as automatic and clears
    // an earlier custom value.
    static void SetCenterOfMass(Rigidbody& r, std::vector<float> v) {
        if (v.size() == 3) r.set_centerOfMass(Vector3(v[0], v[1], v[2]));
        else r.ResetCenterOfMass();
    }
    static std::vector<float> Inertia(const Rigidbody& r) {
        if (!r.customInertia_) return {};
        return {r.inertia_.x, r.inertia_.y, r.inertia_.z};
    }
    static void SetInertia(Rigidbody& r, std::vector<float> v) {
        if (v.size() == 3) r.set_inertiaTensor(Vector3(v[0], v[1], v[2]));
        else r.ResetInertiaTensor();
    }
};

PR_REGISTER(Rigidbody) {
    type.Property<int>("interpolation", [](const Rigidbody& r) { return static_cast<int>(r.interpolation()); },
                       [](Rigidbody& r, int v) {
                           // Values other than 1 load as None, so an unknown number in a template
                           // cannot become an invalid enum.
                           r.set_interpolation(v == 1 ? Rigidbody::Interpolation::Interpolate
                                                      : Rigidbody::Interpolation::None);
                       });
    type.Property<float>("mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, float v) { r.set_mass(v); });
    type.Property<float>("drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, float v) { r.set_drag(v); });
    type.Property<float>("angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
                         [](Rigidbody& r, float v) { r.set_angularDrag(v); });
    type.Property<bool>("useGravity", [](const Rigidbody& r) { return r.useGravity(); },
                        [](Rigidbody& r, bool v) { r.set_useGravity(v); });
    type.Property<bool>("isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
                        [](Rigidbody& r, bool v) { r.set_isKinematic(v); });
    // The mask 126 keeps bits 1 to 6 and drops the rest: 255 loads as 126, and 1 loads as 0.
    type.Property<int>("constraints", [](const Rigidbody& r) { return static_cast<int>(r.constraints()); },
                       [](Rigidbody& r, int v) { r.set_constraints(static_cast<RigidbodyConstraints>(v & 126)); });
    type.Property<std::vector<float>>("centerOfMass", &RigidbodyFields::CenterOfMass, &RigidbodyFields::SetCenterOfMass);
    type.Property<std::vector<float>>("inertiaTensor", &RigidbodyFields::Inertia, &RigidbodyFields::SetInertia);
    type.Property<float>("maxAngularVelocity", [](const Rigidbody& r) { return r.maxAngularVelocity(); },
                         [](Rigidbody& r, float v) { r.set_maxAngularVelocity(v); });
    type.Property<float>("sleepThreshold", [](const Rigidbody& r) { return r.sleepThreshold(); },
                         [](Rigidbody& r, float v) { r.set_sleepThreshold(v); });
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // A slot still held here means the world still points at this object, so it must be
    // unregistered before the memory goes. Passing false holds back the exit callbacks, which
    // would otherwise receive a half-destroyed component.
    if (slot_) PhysicsWorld::Get().RemoveBody(this, false);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }
void Rigidbody::OnTransformParentChanged() { Changed(); }

void Rigidbody::Changed() { PhysicsWorld::Get().BodyChanged(this); }

void Rigidbody::set_mass(float m) {
    // The floor keeps mass above zero because AddForce divides by it. Zero, negative, NaN and
    // infinite input all become 1e-7.
    mass_ = std::isfinite(m) && m > 1e-7f ? m : 1e-7f;
    Changed();
}
void Rigidbody::set_drag(float d) {
    drag_ = std::isfinite(d) && d > 0 ? d : 0;
    // Bullet scales velocity by (1 - damping)^dt, so 1 - exp(-drag) makes the decay exp(-drag *
    // dt) whatever the step length. Drag 1 gives damping 0.632, and a 0.02 s step then keeps about
    // 98% of the speed. The call takes both dampings at once, so the angular one is passed again
    // unchanged.
    if (slot_ && slot_->body) slot_->body->setDamping(drag_ <= 0 ? 0 : 1 - std::exp(-drag_), angularDrag_ <= 0 ? 0 : 1 - std::exp(-angularDrag_));
}
void Rigidbody::set_angularDrag(float d) {
    angularDrag_ = std::isfinite(d) && d > 0 ? d : 0;
    // Goes through set_drag because that is where both damping values are handed to the body.
    set_drag(drag_);
}
void Rigidbody::set_useGravity(bool g) {
    if (useGravity_ == g) return;
    useGravity_ = g;
    Changed();
}
void Rigidbody::set_isKinematic(bool k) {
    if (isKinematic_ == k) return;
    isKinematic_ = k;
    Changed();
}
void Rigidbody::set_constraints(RigidbodyConstraints c) {
    constraints_ = c;
    Changed();
}
void Rigidbody::set_freezeRotation(bool f) {
    set_constraints(f ? constraints_ | RigidbodyConstraints::FreezeRotation
                      : static_cast<RigidbodyConstraints>(static_cast<uint32_t>(constraints_) &
                                                          ~static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation)));
}
void Rigidbody::set_maxAngularVelocity(float v) { maxAngularVelocity_ = std::isfinite(v) && v > 0 ? v : 0; }
void Rigidbody::set_sleepThreshold(float t) {
    sleepThreshold_ = std::isfinite(t) && t > 0 ? t : 0;
    if (slot_ && slot_->body) {
        // The threshold is energy per unit of mass, v²/2, while Bullet wants a speed, hence v =
        // sqrt(2t): 0.005 becomes 0.1. The same number serves as the angular limit in radians per
        // second.
        float s = std::sqrt(2 * sleepThreshold_);
        slot_->body->setSleepingThresholds(s, s);
    }
}

Vector3 Rigidbody::velocity() const {
    if (slot_ && slot_->body) return ToEngine(slot_->body->getLinearVelocity());
    return velocity_;
}
void Rigidbody::set_velocity(const Vector3& v) {
    if (isKinematic_) return;
    // isKinematic_ is the state asked for, slot_->kinematic the one the slot last took on; they
    // can differ until dirty slots are processed. While the slot is still kinematic, the value
    // goes to velocity_ instead of the body.
    if (slot_ && slot_->body && !slot_->kinematic) {
        // The factor scales each axis, so an axis whose factor is 0 gets no velocity from here.
        slot_->body->setLinearVelocity(ToBt(v) * slot_->body->getLinearFactor());
        // Setting a velocity does not wake a Bullet body by itself. Zero is left out so that
        // stopping a sleeping body does not wake it.
        if (v != Vector3()) slot_->body->activate(true);
        return;
    }
    velocity_ = v;
}
Vector3 Rigidbody::angularVelocity() const {
    if (slot_ && slot_->body) return ToEngine(slot_->body->getAngularVelocity());
    return angularVelocity_;
}
void Rigidbody::set_angularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    if (slot_ && slot_->body && !slot_->kinematic) {
        slot_->body->setAngularVelocity(ToBt(w) * slot_->body->getAngularFactor());
        if (w != Vector3()) slot_->body->activate(true);
        return;
    }
    angularVelocity_ = w;
}

Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    // Mass, shape or constraint changes may still be waiting, so the dirty slots are processed
    // before the computed centre is read. During a step this call does nothing and the current
    // value is returned.
    if (slot_) PhysicsWorld::Get().SyncStructure();
    if (slot_ && slot_->body) {
        return ToEngine(slot_->com);
    }
    return centerOfMass_;
}
void Rigidbody::set_centerOfMass(const Vector3& c) {
    customCenterOfMass_ = true;
    centerOfMass_ = c;
    Changed();
}
void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    centerOfMass_ = Vector3();
    Changed();
}
Vector3 Rigidbody::worldCenterOfMass() const {
    if (slot_) PhysicsWorld::Get().SyncStructure();
    if (slot_ && slot_->body) {
        // The Bullet body's origin is the centre of mass, so no offset is added.
        return ToEngine(slot_->body->getCenterOfMassPosition());
    }
    // Without a body, an automatic centre is the zero vector, which makes this the transform's
    // position.
    return transform()->position() + transform()->rotation() * centerOfMass_;
}
Vector3 Rigidbody::inertiaTensor() const {
    if (customInertia_) return inertia_;
    if (slot_) PhysicsWorld::Get().SyncStructure();
    if (slot_ && slot_->body) {
        return ToEngine(slot_->inertia);
    }
    return inertia_;
}
void Rigidbody::set_inertiaTensor(const Vector3& i) {
    customInertia_ = true;
    // Negative components lose their sign, so (-2, 3, 1) is stored as (2, 3, 1).
    inertia_ = Vector3(std::fabs(i.x), std::fabs(i.y), std::fabs(i.z));
    Changed();
}
void Rigidbody::ResetInertiaTensor() {
    customInertia_ = false;
    inertia_ = Vector3(1, 1, 1);
    Changed();
}

Vector3 Rigidbody::position() const {
    // A waiting move target is reported at once, before the step has carried the body there.
    if (hasMoveTarget_) return movePosition_;
    if (slot_) PhysicsWorld::Get().SyncStructure();
    if (slot_ && slot_->body) {
        // Asks for the rigidbody's frame because the Bullet body's own origin sits at the centre
        // of mass, not at the transform.
        return ToEngine(PhysicsWorld::Get().RigidbodyFrame(*slot_).getOrigin());
    }
    return transform()->position();
}
void Rigidbody::set_position(const Vector3& p) {
    transform()->set_position(p);
    // A direct placement cancels a waiting MovePosition; otherwise the getter would go on
    // returning the old target.
    hasMoveTarget_ = false;
}
Quaternion Rigidbody::rotation() const {
    if (hasRotateTarget_) return moveRotation_;
    if (slot_) PhysicsWorld::Get().SyncStructure();
    if (slot_ && slot_->body) {
        return ToEngine(PhysicsWorld::Get().RigidbodyFrame(*slot_).getRotation());
    }
    return transform()->rotation();
}
void Rigidbody::set_rotation(const Quaternion& q) {
    transform()->set_rotation(q);
    hasRotateTarget_ = false;
}
void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMoveTarget_ = true;
    if (slot_) PhysicsWorld::Get().MarkPending(slot_);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = Quaternion::Normalize(q);
    hasRotateTarget_ = true;
    if (slot_) PhysicsWorld::Get().MarkPending(slot_);
}

// Four modes reduce to two sums, using the mass at the time of the call. With mass 2 and an input
// of 10, Acceleration adds 20 to force_, Impulse adds 5 to deltaVelocity_, and Force and
// VelocityChange add 10 unchanged.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * mass_; break;
        case ForceMode::Impulse: deltaVelocity_ += force / mass_; break;
        case ForceMode::VelocityChange: deltaVelocity_ += force; break;
    }
    if (slot_) PhysicsWorld::Get().MarkPending(slot_);
}
// rotation() returns a waiting MoveRotation target if there is one, so the force is then turned by
// that target.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    // Unlike AddForce, each mode keeps its own sum: turning torque into spin needs the inertia,
    // which is not a single number like mass, so nothing is converted here.
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: torqueAcceleration_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        case ForceMode::VelocityChange: deltaAngularVelocity_ += torque; break;
    }
    if (slot_) PhysicsWorld::Get().MarkPending(slot_);
}
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (isKinematic_) return;
    // Mass-free modes act as if the mass were pushed: the turn is the lever of the real force.
    Vector3 f = force;
    // AddForce undoes this scaling, so the linear result stays mass-free. With mass 2, a
    // VelocityChange of 3 becomes an Impulse of 6, which adds 6 / 2 = 3 to the velocity, while the
    // torque below uses the full 6.
    if (mode == ForceMode::Acceleration) f = force * mass_, mode = ForceMode::Force;
    else if (mode == ForceMode::VelocityChange) f = force * mass_, mode = ForceMode::Impulse;
    AddForce(f, mode);
    // Torque is lever cross force: a push of (0, 6, 0) at 2 units along x from the centre of mass
    // gives (0, 0, 12).
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), f), mode);
}
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Spin adds angular velocity cross lever: (0, 0, 2) at a point 3 units along x adds (0, 6, 0).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}
Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody::Sleep() {
    // Sync first: a body made dynamic in this frame (set_isKinematic(false)) sleeps too.
    if (!slot_) return;
    PhysicsWorld::Get().Sync();
    // The sync may have rebuilt or changed the slot, so its state is tested again before the body
    // is used.
    if (!slot_ || !slot_->body || slot_->kinematic) return;
    btRigidBody* b = slot_->body.get();
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Velocities are cleared first so that a later wake-up does not resume the old motion. The
    // forced call is used because Bullet's plain setter is ignored in some activation states.
    b->forceActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
    if (slot_ && slot_->body && !slot_->kinematic) slot_->body->activate(true);
}
bool Rigidbody::IsSleeping() const {
    if (!slot_ || !slot_->body) return false;
    // Kinematic bodies report awake whatever activation state Bullet holds for them.
    if (slot_->kinematic) return false;
    return slot_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
