/*
 * Turns pointer events into scale tweens that go through ScaleTo, where one handle holds the
 * running tween. A press heads for scaleTarget, a release or an exit for oldScale. The first
 * relative press rewrites both before its tween starts.
 */
#include "meta/gift/ButtonScaleTween_FlyReward.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/TransformShortcuts.h"

using namespace engine;

PR_REGISTER(ButtonScaleTween_FlyReward) {
    type.Field("isRelative", &ButtonScaleTween_FlyReward::isRelative);
    type.Field("scaleTarget", &ButtonScaleTween_FlyReward::scaleTarget);
    type.Field("tweenTime", &ButtonScaleTween_FlyReward::tweenTime);
    type.Field("ease", &ButtonScaleTween_FlyReward::ease);
    type.Field("oldScale", &ButtonScaleTween_FlyReward::oldScale);
    type.Field("animRoot", &ButtonScaleTween_FlyReward::animRoot);
}

void ButtonScaleTween_FlyReward::OnPointerDown(PointerEventData&) {
    // Measured on the first press only, as a later one may catch the scale in mid-tween and take
    // that for the rest pose.
    if (!pressedOnce_) {
        pressedOnce_ = true;
        if (isRelative) {
            const Vector3 now = Root()->localScale();
            // Keeps the target's ratio to the old scale: target 1.1, old 1 and a current scale of
            // 2 give 2.2. A zero old component cannot be divided by, so the target then acts as a
            // plain factor.
            auto scaled = [](float n, float target, float old) { return old != 0 ? n * target / old : n * target; };
            scaleTarget = Vector3(scaled(now.x, scaleTarget.x, oldScale.x), scaled(now.y, scaleTarget.y, oldScale.y),
                                  scaled(now.z, scaleTarget.z, oldScale.z));
            oldScale = now;
        }
    }
    ScaleTo(scaleTarget);
}

void ButtonScaleTween_FlyReward::OnPointerUp(PointerEventData&) { ScaleTo(oldScale); }
void ButtonScaleTween_FlyReward::OnPointerExit(PointerEventData&) { ScaleTo(oldScale); }

void ButtonScaleTween_FlyReward::ScaleTo(const Vector3& scale) {
    // Without this, a press tween still running would fight the release tween over the same scale.
    running_.Kill();
    running_ = DOScale(Root(), scale, tweenTime)->SetEase(ease)->SetUpdate(true);
}
