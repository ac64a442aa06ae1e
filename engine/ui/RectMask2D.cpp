/*
 * Accepts a pointer location only inside this object's rectangle; with no RectTransform it accepts
 * every location.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

PR_REGISTER(RectMask2D) {}

bool RectMask2D::IsRaycastLocationValid(const Vector2& sp) const {
    RectTransform* rt = rectTransform();
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, sp);
}

}  // namespace engine
