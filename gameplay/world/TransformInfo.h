#pragma once
// A stored world pose: position and Euler angles (degrees, 0 to 360).
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

struct TransformInfo {
    engine::Vector3 position;
    engine::Vector3 rotation;

    void SaveInfo(const engine::Transform* targetTransform);
    void LoadInfo(engine::Transform* targetTransform) const;
};
