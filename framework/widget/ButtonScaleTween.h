#pragma once
// A press-and-release pulse for buttons: pressing tweens the local scale to scaleTarget,
// releasing or leaving tweens it back to oldScale, both on real time (they run while paused).
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventInterfaces.h"

class ButtonScaleTween : public engine::MonoBehaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
    PR_TYPE(ButtonScaleTween, engine::MonoBehaviour)
public:
    engine::Vector3 scaleTarget{1.1f, 1.1f, 1.1f};
    engine::Vector3 oldScale{1, 1, 1};
    float tweenTime = 0.3f;
    engine::Ease ease = engine::Ease::OutExpo;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    void ScaleTo(const engine::Vector3& scale);
    engine::TweenHandle running_;
};
