#pragma once
// Loops a rectangle's 3D anchored position from startValue to endValue.
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/TweenAnimationBase.h"

class AnchorPositionAnimation : public TweenAnimationBase {
    PR_TYPE(AnchorPositionAnimation, TweenAnimationBase)
public:
    engine::Handle<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;

    void StartTween() override;
};
