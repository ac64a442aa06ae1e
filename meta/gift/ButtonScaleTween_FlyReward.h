#pragma once
// Press feedback of the gift dialog's buttons: pressing tweens animRoot's scale to scaleTarget,
// releasing or leaving tweens it back, on real time (the dialog holds game time). With
// isRelative the first press takes the current scale as the rest pose and scales the target
// with it.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventInterfaces.h"

class ButtonScaleTween_FlyReward : public engine::MonoBehaviour,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler,
                                   public engine::IPointerExitHandler {
    PR_TYPE(ButtonScaleTween_FlyReward, engine::MonoBehaviour)
public:
    bool isRelative = false;
    engine::Vector3 scaleTarget{1.1f, 1.1f, 1.1f};
    float tweenTime = 0.3f;
    engine::Ease ease = engine::Ease::OutExpo;
    engine::Vector3 oldScale{1, 1, 1};
    engine::Handle<engine::Transform> animRoot;  // this object when unset

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    engine::Transform* Root() { return animRoot ? animRoot.get() : transform(); }
    void ScaleTo(const engine::Vector3& scale);
    bool pressedOnce_ = false;
    engine::TweenHandle running_;
};
