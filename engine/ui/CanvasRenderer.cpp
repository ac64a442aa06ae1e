/*
 * Stores a tint as two colours, a start time and a duration, and interpolates between them when
 * read. A zero duration means the tint rests at to_.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Time.h"

namespace engine {

double CanvasRenderer::Now() const { return realtime_ ? Time::unscaledTime() : Time::timeAsDouble(); }

Color CanvasRenderer::GetColor() const {
    if (duration_ <= 0) return to_;
    double t = (Now() - start_) / duration_;
    if (t >= 1) return to_;
    if (t <= 0) return from_;
    return Color::Lerp(from_, to_, static_cast<float>(t));
}

bool CanvasRenderer::isFading() const { return duration_ > 0 && (Now() - start_) < duration_; }

void CanvasRenderer::SetColor(const Color& c) {
    from_ = to_ = c;
    duration_ = 0;
}

void CanvasRenderer::SetAlpha(float a) {
    // Reads the tint in mid-fade, so the other channels freeze where they are.
    Color c = GetColor();
    c.a = a;
    SetColor(c);
}

void CanvasRenderer::FadeTo(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    // Sampled before the fade fields change, so a new fade continues smoothly from an unfinished
    // one.
    Color current = GetColor();
    Color goal = target;
    if (!useRGB) {
        goal.r = current.r;
        goal.g = current.g;
        goal.b = current.b;
    }
    if (!useAlpha) goal.a = current.a;
    if (duration <= 0 || current.Equals(goal)) {
        SetColor(goal);
        return;
    }
    // Must be set before Now() is called below, since it selects the clock.
    realtime_ = ignoreTimeScale;
    from_ = current;
    to_ = goal;
    start_ = Now();
    duration_ = duration;
}

}  // namespace engine
