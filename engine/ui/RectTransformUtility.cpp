/*
 * Maps screen points onto a rectangle's plane, then into its local space, and tests them against
 * its bounds. Each step builds on the one before and passes its failure on. The camera argument
 * has no effect here: screen x and y are used directly as world x and y.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera*, Vector3& worldPoint) {
    worldPoint = Vector3(screenPoint.x, screenPoint.y, 0);
    if (!rect) return false;
    // A ray into the screen from in front of it, met with the rectangle's plane.
    Vector3 origin(screenPoint.x, screenPoint.y, -100.0f);
    // For an unrotated rectangle at z = 0, the normal is (0, 0, -1), denom is -1 and t is -100 /
    // -1 = 100, which lands on z = 0.
    Vector3 dir(0, 0, 1);
    Vector3 normal = rect->rotation() * Vector3(0, 0, -1);
    Vector3 point = rect->position();
    float denom = Vector3::Dot(normal, dir);
    // Near zero the ray runs along the plane and the division would blow up. worldPoint then keeps
    // the screen point at z = 0.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(point - origin, normal) / denom;
    worldPoint = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    // A non-finite coordinate counts as a miss, and localPoint stays zero.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera*, const Vector3& worldPoint) {
    return Vector2(worldPoint.x, worldPoint.y);
}

}  // namespace engine
