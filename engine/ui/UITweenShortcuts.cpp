/*
 * Builds tweens that each animate one property of a UI component. Every shortcut turns away a null
 * component, wraps the property's getter and setter in std::function objects that spell out the
 * value type, and passes the new tween through Finish, which applies snapping and attaches the
 * target.
 */
#include "engine/ui/UITweenShortcuts.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// The getters and setters capture the raw component: the tween checks its target before every call.
bool Usable(const void* target, const char* shortcut) {
    // On false the caller returns Tween::Inert(), so code that chains calls onto the shortcut's
    // result still gets a tween.
    if (target) return true;
    Log::Warning(std::string(shortcut) + ": no target given; no tween made");
    return false;
}

// New shortcuts must end here too: their lambdas hold a raw pointer, and the target set here is
// what the tween checks before calling them. Snapping exists on Tweener, hence the cast; for
// another kind of tween the request is ignored.
Tween* Finish(Tween* tween, Object* target, bool snapping) {
    if (snapping)
        if (auto* t = dynamic_cast<Tweener*>(tween)) t->SetSnapping(true);
    return tween->SetTarget(target);
}

}  // namespace

Tween* DOAnchorPos(RectTransform* t, const Vector2& end, float duration, bool snapping) {
    if (!Usable(t, "DOAnchorPos")) return Tween::Inert();
    return Finish(
        DOTween::To(std::function<Vector2()>([t] { return t->anchoredPosition(); }),
                    std::function<void(Vector2)>([t](Vector2 v) { t->set_anchoredPosition(v); }), end, duration),
        t, snapping);
}

// The setter reads y afresh at each step instead of keeping the starting value. If other code
// moves y from 10 to 30 meanwhile, it stays 30.
Tween* DOAnchorPosX(RectTransform* t, float end, float duration, bool snapping) {
    if (!Usable(t, "DOAnchorPosX")) return Tween::Inert();
    return Finish(DOTween::To(std::function<float()>([t] { return t->anchoredPosition().x; }),
                              std::function<void(float)>(
                                  [t](float v) { t->set_anchoredPosition(Vector2(v, t->anchoredPosition().y)); }),
                              end, duration),
                  t, snapping);
}

// Mirrors DOAnchorPosX by rereading x, so the two can run on one transform at once with different
// durations.
Tween* DOAnchorPosY(RectTransform* t, float end, float duration, bool snapping) {
    if (!Usable(t, "DOAnchorPosY")) return Tween::Inert();
    return Finish(DOTween::To(std::function<float()>([t] { return t->anchoredPosition().y; }),
                              std::function<void(float)>(
                                  [t](float v) { t->set_anchoredPosition(Vector2(t->anchoredPosition().x, v)); }),
                              end, duration),
                  t, snapping);
}

Tween* DOSizeDelta(RectTransform* t, const Vector2& end, float duration, bool snapping) {
    if (!Usable(t, "DOSizeDelta")) return Tween::Inert();
    return Finish(DOTween::To(std::function<Vector2()>([t] { return t->sizeDelta(); }),
                              std::function<void(Vector2)>([t](Vector2 v) { t->set_sizeDelta(v); }), end, duration),
                  t, snapping);
}

// Moves the lower anchor alone; to shift both anchors together, run it beside DOAnchorMax with the
// same duration.
Tween* DOAnchorMin(RectTransform* t, const Vector2& end, float duration, bool snapping) {
    if (!Usable(t, "DOAnchorMin")) return Tween::Inert();
    return Finish(DOTween::To(std::function<Vector2()>([t] { return t->anchorMin(); }),
                              std::function<void(Vector2)>([t](Vector2 v) { t->set_anchorMin(v); }), end, duration),
                  t, snapping);
}

Tween* DOAnchorMax(RectTransform* t, const Vector2& end, float duration, bool snapping) {
    if (!Usable(t, "DOAnchorMax")) return Tween::Inert();
    return Finish(DOTween::To(std::function<Vector2()>([t] { return t->anchorMax(); }),
                              std::function<void(Vector2)>([t](Vector2 v) { t->set_anchorMax(v); }), end, duration),
                  t, snapping);
}

// Offers no snapping parameter, so Finish gets a fixed false.
Tween* DOPivot(RectTransform* t, const Vector2& end, float duration) {
    if (!Usable(t, "DOPivot")) return Tween::Inert();
    return Finish(DOTween::To(std::function<Vector2()>([t] { return t->pivot(); }),
                              std::function<void(Vector2)>([t](Vector2 v) { t->set_pivot(v); }), end, duration),
                  t, false);
}

// Drives all four channels, alpha included, so a DOFade running on the same graphic would write
// the same colour.
Tween* DOColor(Graphic* g, const Color& end, float duration) {
    if (!Usable(g, "DOColor")) return Tween::Inert();
    return Finish(DOTween::To(std::function<Color()>([g] { return g->color(); }),
                              std::function<void(Color)>([g](Color c) { g->set_color(c); }), end, duration),
                  g, false);
}

// The accessors pass the whole colour while the end value is a single alpha, which is why this
// uses ToAlpha and not To.
Tween* DOFade(Graphic* g, float end, float duration) {
    if (!Usable(g, "DOFade")) return Tween::Inert();
    return Finish(DOTween::ToAlpha(std::function<Color()>([g] { return g->color(); }),
                                   std::function<void(Color)>([g](Color c) { g->set_color(c); }), end, duration),
                  g, false);
}

// Chosen by the component type. It changes the group's alpha, which the UI pass multiplies into
// the graphics below it, and leaves their own colours alone.
Tween* DOFade(CanvasGroup* cg, float end, float duration) {
    if (!Usable(cg, "DOFade")) return Tween::Inert();
    return Finish(DOTween::To(std::function<float()>([cg] { return cg->alpha(); }),
                              std::function<void(float)>([cg](float v) { cg->set_alpha(v); }), end, duration),
                  cg, false);
}

// Clamping the end keeps the timing right. A linear run from 0 to 2 would reach 1 at half time and
// then stand still, because the setter clamps; with the end at 1 it uses the full duration.
Tween* DOFillAmount(Image* img, float end, float duration) {
    if (!Usable(img, "DOFillAmount")) return Tween::Inert();
    // The fill stays within 0..1 (the setter clamps).
    float clamped = end < 0 ? 0 : (end > 1 ? 1 : end);
    return Finish(
        DOTween::To(std::function<float()>([img] { return img->fillAmount(); }),
                    std::function<void(float)>([img](float v) { img->set_fillAmount(v); }), clamped, duration),
        img, false);
}

// Each step goes through set_value like any other change of the slider. Unlike DOFillAmount, the
// end value is passed on as given.
Tween* DOValue(Slider* s, float end, float duration, bool snapping) {
    if (!Usable(s, "DOValue")) return Tween::Inert();
    return Finish(DOTween::To(std::function<float()>([s] { return s->value(); }),
                              std::function<void(float)>([s](float v) { s->set_value(v); }), end, duration),
                  s, snapping);
}

}  // namespace engine
