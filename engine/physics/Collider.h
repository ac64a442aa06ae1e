#pragma once
// Base of the shapes the physics simulation knows. A collider belongs to the nearest Rigidbody on
// its object or above it (as one part of that body's compound shape); without one it is static.
// Sizes follow the object's scale.
//
// Triggers take part in no collision: they report OnTriggerEnter / Stay / Exit to both objects
// (and to the objects of their Rigidbodies) whenever they overlap another collider and at least
// one of the two has a Rigidbody (kinematic included). Disabling or destroying a collider that is
// inside a trigger reports its exit at once.
//
// Template fields of every collider: isTrigger, material (see PhysicMaterial.h).
#include "engine/core/Component.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/math/Bounds.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderSlot;
class PhysicsWorld;
}  // namespace physics_detail

class Collider : public Component {
    PR_TYPE(Collider, Component)
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool t);
    const PhysicMaterial& material() const { return material_; }
    void set_material(const PhysicMaterial& m);
    const PhysicMaterial& sharedMaterial() const { return material_; }
    void set_sharedMaterial(const PhysicMaterial& m) { set_material(m); }

    // The Rigidbody this collider moves with (nearest on this object or above), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider; empty (zero size at the object) while disabled.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    // The shape's size or placement changed: the simulation rebuilds it before the next query.
    void ShapeChanged();
    // Axis-aligned box around the shape in the object's local space (before scale).
    virtual Bounds LocalBounds() const = 0;
    // The world box; by default the local box carried by the transform.
    virtual Bounds WorldBounds() const;

private:
    friend class physics_detail::PhysicsWorld;
    friend struct ColliderFields;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
