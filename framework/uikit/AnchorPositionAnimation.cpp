/*
 * Puts the rectangle at startValue, builds a tween towards endValue and hands it to the base class
 * through Run; without a rectangle it calls EndTween instead.
 */
#include "framework/uikit/AnchorPositionAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/DOTween.h"

using namespace engine;

PR_REGISTER(AnchorPositionAnimation) {
    type.Field("item", &AnchorPositionAnimation::item);
    type.Field("startValue", &AnchorPositionAnimation::startValue);
    type.Field("endValue", &AnchorPositionAnimation::endValue);
}

void AnchorPositionAnimation::StartTween() {
    RectTransform* rt = item.get();
    if (!rt) {
        EndTween();
        return;
    }
    DOTween::Kill(rt);
    rt->set_anchoredPosition3D(startValue);
    // The tween may outlive the rectangle, so both lambdas go through a handle and do nothing to a
    // destroyed one.
    Handle<RectTransform> target(rt);
    Tween* t = DOTween::To([target] { return target ? target->anchoredPosition3D() : Vector3(); },
                           [target](Vector3 v) {
                               if (RectTransform* r = target.get()) r->set_anchoredPosition3D(v);
                           },
                           endValue, duration);
    // Lets the Kill above find this tween on the next start.
    t->SetTarget(rt);
    Run(t);
}
