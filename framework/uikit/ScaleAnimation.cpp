/*
 * Plays a scale tween on one rectangle through the base class's Run, or calls EndTween when there
 * is no rectangle.
 */
#include "framework/uikit/ScaleAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformShortcuts.h"

using namespace engine;

PR_REGISTER(ScaleAnimation) {
    type.Field("item", &ScaleAnimation::item);
    type.Field("startValue", &ScaleAnimation::startValue);
    type.Field("endValue", &ScaleAnimation::endValue);
}

void ScaleAnimation::StartTween() {
    RectTransform* rt = item.get();
    if (!rt) {
        EndTween();
        return;
    }
    // Killed before the reset, or a running tween could overwrite the start scale.
    DOTween::Kill(rt);
    rt->set_localScale(startValue);
    Run(DOScale(rt, endValue, duration));
}
