/*
 * Does box arithmetic on centre and extents: growing goes out to the min and max corners and back
 * through SetMinMax, while the tests compare corners axis by axis.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    // On one axis, min 2 and max 6 give extents 2 and centre 4.
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // A gap on one axis is enough to fail; touching faces count as intersecting.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    Bounds b;
    b.center = m.MultiplyPoint3x4(center);
    // Each world axis gets the absolute sum of the box's axes projected on it.
    for (int row = 0; row < 3; ++row) {
        // The absolute values stop opposite signs from cancelling: extents (1, 2, 0) turned 90
        // degrees about z become (2, 1, 0).
        float e = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y + std::fabs(m(row, 2)) * extents.z;
        (row == 0 ? b.extents.x : row == 1 ? b.extents.y : b.extents.z) = e;
    }
    return b;
}

}  // namespace engine
