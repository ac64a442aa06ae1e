#pragma once
// Loops a rectangle's local scale from startValue to endValue (a yoyo makes a pulse).
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/TweenAnimationBase.h"

class ScaleAnimation : public TweenAnimationBase {
    PR_TYPE(ScaleAnimation, TweenAnimationBase)
public:
    engine::Handle<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;

    void StartTween() override;
};
