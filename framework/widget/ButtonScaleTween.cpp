/*
 * Turns pointer events on a button into scale tweens, keeping one running tween that each new
 * event replaces.
 */
#include "framework/widget/ButtonScaleTween.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/TransformShortcuts.h"

PR_REGISTER(ButtonScaleTween) {
    type.Field("scaleTarget", &ButtonScaleTween::scaleTarget);
    type.Field("oldScale", &ButtonScaleTween::oldScale);
    type.Field("tweenTime", &ButtonScaleTween::tweenTime);
    type.Field("ease", &ButtonScaleTween::ease);
}

void ButtonScaleTween::OnPointerDown(engine::PointerEventData&) { ScaleTo(scaleTarget); }
void ButtonScaleTween::OnPointerUp(engine::PointerEventData&) { ScaleTo(oldScale); }
void ButtonScaleTween::OnPointerExit(engine::PointerEventData&) { ScaleTo(oldScale); }

// The tween starts from the scale the button has at that moment, so a release halfway through a
// press shrinks it from there without a jump.
void ButtonScaleTween::ScaleTo(const engine::Vector3& scale) {
    // The newer pulse replaces the older one instead of fighting it over the scale.
    running_.Kill();
    running_ = engine::DOScale(transform(), scale, tweenTime)->SetEase(ease)->SetUpdate(true);
}
