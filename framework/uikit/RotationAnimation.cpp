/*
 * Plays a rotation tween on one rectangle, handing it to the base class through Run; without a
 * rectangle it goes straight to EndTween.
 */
#include "framework/uikit/RotationAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformShortcuts.h"

using namespace engine;

PR_REGISTER(RotationAnimation) {
    type.Field("item", &RotationAnimation::item);
    type.Field("startValue", &RotationAnimation::startValue);
    type.Field("endValue", &RotationAnimation::endValue);
    type.Field("rotateMode", &RotationAnimation::rotateMode);
}

void RotationAnimation::StartTween() {
    RectTransform* rt = item.get();
    if (!rt) {
        EndTween();
        return;
    }
    // Kill comes first, or a running tween could overwrite the start angles.
    DOTween::Kill(rt);
    rt->set_localEulerAngles(startValue);
    Run(DOLocalRotate(rt, endValue, duration, rotateMode));
}
