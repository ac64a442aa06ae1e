/*
 * Configures a tween built by a derived class with the shared settings and holds it so that it can
 * be stopped later.
 */
#include "framework/uikit/TweenAnimationBase.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

PR_REGISTER(TweenAnimationBase) {
    type.Field("duration", &TweenAnimationBase::duration);
    type.Field("delay", &TweenAnimationBase::delay);
    type.Field("easeType", &TweenAnimationBase::easeType);
    type.Field("loopCount", &TweenAnimationBase::loopCount);
    type.Field("loopType", &TweenAnimationBase::loopType);
    type.Method("StartTween", &TweenAnimationBase::StartTween);
    type.Method("EndTween", &TweenAnimationBase::EndTween);
}

void TweenAnimationBase::EndTween() { tween_.Kill(); }

// The tween must not be null. A later call replaces the held handle, so EndTween reaches only the
// latest tween.
void TweenAnimationBase::Run(Tween* tween) {
    tween->SetLoops(loopCount, loopType)->SetUpdate(true)->SetEase(easeType)->SetDelay(delay)->SetLink(this);
    tween_ = tween;
}
