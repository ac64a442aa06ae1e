#pragma once
// Tween shortcuts for UI components. Each tween has the
// component as its target (DOTween::Kill(component) stops it; it dies with the object) and
// reads its start value when it starts. A null component gives the inert tween and a warning.
// Scale and move a RectTransform with the Transform shortcuts (DOScale, DOLocalMove, ...).
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

Tween* DOAnchorPos(RectTransform* target, const Vector2& endValue, float duration, bool snapping = false);
Tween* DOAnchorPosX(RectTransform* target, float endValue, float duration, bool snapping = false);
Tween* DOAnchorPosY(RectTransform* target, float endValue, float duration, bool snapping = false);
Tween* DOSizeDelta(RectTransform* target, const Vector2& endValue, float duration, bool snapping = false);
Tween* DOAnchorMin(RectTransform* target, const Vector2& endValue, float duration, bool snapping = false);
Tween* DOAnchorMax(RectTransform* target, const Vector2& endValue, float duration, bool snapping = false);
Tween* DOPivot(RectTransform* target, const Vector2& endValue, float duration);

// The graphic's colour / the alpha of its colour.
Tween* DOColor(Graphic* target, const Color& endValue, float duration);
Tween* DOFade(Graphic* target, float endValue, float duration);
Tween* DOFade(CanvasGroup* target, float endValue, float duration);
Tween* DOFillAmount(Image* target, float endValue, float duration);
Tween* DOValue(Slider* target, float endValue, float duration, bool snapping = false);

}  // namespace engine
