/*
 * Ties a collider to PhysicsWorld: enabling adds it, disabling removes it, and a new shape,
 * trigger flag, material or parent is reported as a change. A set slot_ means the simulation knows
 * the collider, and the queries here answer differently with and without it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::PhysicsWorld;

PR_REGISTER(Collider) {
    type.Property<bool>("isTrigger", [](const Collider& c) { return c.isTrigger(); },
                        [](Collider& c, bool v) { c.set_isTrigger(v); });
    type.Property<PhysicMaterial>("material", [](const Collider& c) { return c.material(); },
                                  [](Collider& c, PhysicMaterial m) { c.set_material(m); });
}

Collider::Collider() = default;

Collider::~Collider() {
    // The derived class is already destroyed here, so nothing on this path may call LocalBounds(),
    // which is pure in this class.
    if (slot_) PhysicsWorld::Get().RemoveCollider(this, false);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }
void Collider::OnTransformParentChanged() { ShapeChanged(); }

void Collider::ShapeChanged() { PhysicsWorld::Get().ColliderChanged(this); }

void Collider::set_isTrigger(bool t) {
    if (isTrigger_ == t) return;
    isTrigger_ = t;
    ShapeChanged();
}

void Collider::set_material(const PhysicMaterial& m) {
    material_ = m;
    // Contacts read the material when they begin; a new object makes every contact begin again.
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (slot_) {
        PhysicsWorld::Get().SyncStructure();
        // SyncStructure() can change the slot, so it is tested again; if it is gone, the search
        // below decides.
        if (slot_ && slot_->owner) return slot_->owner->rigidbody;
        if (slot_) return nullptr;
    }
    // A Rigidbody without a body slot is passed over, and the search goes on upwards.
    for (Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                if (PhysicsWorld::SlotOfBody(rb)) return rb;
    return nullptr;
}

Bounds Collider::WorldBounds() const { return LocalBounds().Transformed(transform()->localToWorldMatrix()); }

Bounds Collider::bounds() const {
    if (!slot_) return Bounds(transform()->position(), Vector3());
    return WorldBounds();
}

}  // namespace engine
