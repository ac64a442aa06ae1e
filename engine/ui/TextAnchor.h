#pragma once
// Where text sits in its rectangle, and where a layout group puts its children.
#include "engine/core/EnumNames.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0, 0.5 or 1 along an axis (vertical: 0 is the top).
inline float AnchorFraction(TextAnchor a, int axis) {
    int v = static_cast<int>(a);
    return (axis == 0 ? v % 3 : v / 3) * 0.5f;
}

}  // namespace engine

PR_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight")
