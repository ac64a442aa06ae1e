#pragma once
// Loops a position on a colour gradient from startValue to endValue; the graphic's colour is
// the gradient there. Without a graphic the value still runs, drawing nothing.
#include "engine/tween/Gradient.h"
#include "engine/ui/Graphic.h"
#include "framework/uikit/TweenAnimationBase.h"

class ColorAnimation : public TweenAnimationBase {
    PR_TYPE(ColorAnimation, TweenAnimationBase)
public:
    engine::Handle<engine::Graphic> item;
    float startValue = 0;
    float endValue = 0;
    float currentValue = 0;
    engine::Gradient colorGradient;

    // A restart during a running tween begins again from startValue.
    void StartTween() override;
    void FreshColor();
};
