#pragma once
// A sphere: `center` in local space, `radius` scaled by the largest axis of the object's scale.
// Template fields: center, radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    PR_TYPE(SphereCollider, Collider)
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    float radius() const { return radius_; }
    void set_radius(float r);

protected:
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;

private:
    friend struct SphereColliderFields;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine
