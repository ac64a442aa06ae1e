#pragma once
// A capsule: `height` is the full length including both caps, along local X (direction 0), Y (1)
// or Z (2). A height below twice the radius makes a sphere. Template fields: center, radius,
// height, direction.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    PR_TYPE(CapsuleCollider, Collider)
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& c);
    float radius() const { return radius_; }
    void set_radius(float r);
    float height() const { return height_; }
    void set_height(float h);
    int direction() const { return direction_; }
    void set_direction(int d);

protected:
    Bounds LocalBounds() const override;

private:
    friend struct CapsuleColliderFields;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
