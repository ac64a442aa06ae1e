#pragma once
// Small helpers for controls that work along one axis of a rectangle (sliders, scrollbars).
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine::rectaxis {

// The parent's RectTransform, or null when the parent is a plain Transform or missing.
inline RectTransform* ParentRect(RectTransform* r) {
    if (!r) return nullptr;
    Transform* p = r->parent();
    return p && p->GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(p) : nullptr;
}
// Component 0 (x) or 1 (y) of a vector.
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace engine::rectaxis
