/*
 * Tweens the number currentValue and repaints through FreshColor at every step, so the gradient
 * position is the only animated state.
 */
#include "framework/uikit/ColorAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/DOTween.h"

using namespace engine;

PR_REGISTER(ColorAnimation) {
    type.Field("item", &ColorAnimation::item);
    type.Field("startValue", &ColorAnimation::startValue);
    type.Field("endValue", &ColorAnimation::endValue);
    type.Field("currentValue", &ColorAnimation::currentValue);
    type.Field("colorGradient", &ColorAnimation::colorGradient);
    type.Method("FreshColor", &ColorAnimation::FreshColor);
}

void ColorAnimation::StartTween() {
    // Its tweens carry the component as their id.
    DOTween::Kill(this);
    currentValue = startValue;
    // Paints the start colour at once, without waiting for the tween's first step.
    FreshColor();
    Tween* t = DOTween::To([this] { return currentValue; },
                           [this](float v) {
                               currentValue = v;
                               FreshColor();
                           },
                           endValue, duration);
    // The tween has no graphic as target, so this id is what the Kill at the next start matches.
    t->SetId(this);
    Run(t);
}

void ColorAnimation::FreshColor() {
    if (Graphic* g = item.get()) g->set_color(colorGradient.Evaluate(currentValue));
}
