#pragma once
// Loops a rectangle's local Euler angles from startValue to endValue.
#include "engine/math/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/TweenAnimationBase.h"

class RotationAnimation : public TweenAnimationBase {
    PR_TYPE(RotationAnimation, TweenAnimationBase)
public:
    engine::Handle<engine::RectTransform> item;
    engine::Vector3 startValue;
    engine::Vector3 endValue;
    engine::RotateMode rotateMode = engine::RotateMode::Fast;

    void StartTween() override;
};
