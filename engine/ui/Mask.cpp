/*
 * Exposes the showMaskGraphic switch by name and accepts raycast points only inside the mask's
 * rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(Mask) {
    ui::Property<bool>(
        type, "showMaskGraphic", [](const Mask& m) { return m.showMaskGraphic(); },
        [](Mask& m, bool v) { m.set_showMaskGraphic(v); });
}

bool Mask::IsRaycastLocationValid(const Vector2& sp) const {
    RectTransform* rt = rectTransform();
    // Without a RectTransform there is no area to test, so every point passes.
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, sp);
}

}  // namespace engine
