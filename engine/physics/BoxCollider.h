#pragma once
// A box: `center` and `size` in the object's local space. Template fields: center, size.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    PR_TYPE(BoxCollider, Collider)
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    const Vector3& size() const { return size_; }
    void set_size(const Vector3& s);

protected:
    Bounds LocalBounds() const override { return Bounds(center_, size_); }

private:
    friend struct BoxColliderFields;
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
