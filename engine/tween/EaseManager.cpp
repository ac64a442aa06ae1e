/*
 * Turns elapsed time into eased progress, where 0 is the start value and 1 the end value; back and
 * elastic eases may leave that range on the way. Evaluate picks one formula per ease and keeps no
 * state of its own, but it reads DOTween::defaultEaseType when the ease is Unset.
 */
#include "engine/tween/EaseManager.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/DOTween.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness. The first reaches 1 at t = 1/2.75; the later ones are shifted
// to their own middle and raised, so their low points climb through 0.75, 0.9375 and 0.984375, and
// the last ends at 1.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The outward bounce turned around in both time and value, so it starts at 1 - BounceOut(1) = 0.
float BounceIn(float t) { return 1 - BounceOut(1 - t); }

// Phase shift of an elastic ease; the amplitude is raised to 1 when below it.
float ElasticShift(float& amplitude, float period) {
    // asin(1 / amplitude) is undefined below 1. At exactly 1 it gives a quarter period, the value
    // returned here. The amplitude is passed by reference because the caller's formula must use
    // the raised one.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTwoPi * std::asin(1 / amplitude);
}

}  // namespace

float EaseManager::Evaluate(Ease ease, float time, float duration, float amp, float period) {
    // Also guards the division below: a tween without length is at its end.
    if (duration <= 0) return 1;
    // If the default is itself Unset, OutQuad ends the lookup.
    if (ease == Ease::Unset) ease = DOTween::defaultEaseType == Ease::Unset ? Ease::OutQuad : DOTween::defaultEaseType;
    float t = time / duration;
    switch (ease) {
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        // In-out eases double t and join two halves at 0.5. Here 0.75 becomes 1.5, then 0.5 after
        // the shift, and gives 0.875.
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1; return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            // Shifts the second half to run from -1 to 0, so the cube fades out: 0.75 becomes -0.5
            // and gives 0.9375.
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        // The power is still about 0.001 at t = 0, so the start is pinned to exactly 0. The other
        // exponential eases pin their ends for the same reason.
        case Ease::InExpo: return time <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return time >= duration ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (time <= 0) return 0;
            if (time >= duration) return 1;
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        // The max keeps the root real when t goes beyond 1.
        case Ease::InCirc: return -(std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
        case Ease::OutCirc: t -= 1; return std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
        case Ease::InElastic: {
            if (time <= 0) return 0;
            if (t >= 1) return 1;
            // The period is in the same unit as the duration; 0 means 30 percent of it.
            if (period == 0) period = duration * 0.3f;
            float s = ElasticShift(amp, period);
            t -= 1;
            return -(amp * std::pow(2.0f, 10 * t) * std::sin((t * duration - s) * kTwoPi / period));
        }
        case Ease::OutElastic: {
            if (time <= 0) return 0;
            if (t >= 1) return 1;
            if (period == 0) period = duration * 0.3f;
            float s = ElasticShift(amp, period);
            return amp * std::pow(2.0f, -10 * t) * std::sin((t * duration - s) * kTwoPi / period) + 1;
        }
        case Ease::InOutElastic: {
            if (time <= 0) return 0;
            // Here t runs from 0 to 2, so the end test is against 2 and the halves meet at 1.
            t = time / (duration * 0.5f);
            if (t >= 2) return 1;
            if (period == 0) period = duration * (0.3f * 1.5f);
            float s = ElasticShift(amp, period);
            t -= 1;
            if (t < 0) return -0.5f * (amp * std::pow(2.0f, 10 * t) * std::sin((t * duration - s) * kTwoPi / period));
            return amp * std::pow(2.0f, -10 * t) * std::sin((t * duration - s) * kTwoPi / period) * 0.5f + 1;
        }
        // Here amp is the overshoot. With 1.7, t = 0.5 gives -0.0875, a dip below the start.
        case Ease::InBack: return t * t * ((amp + 1) * t - amp);
        case Ease::OutBack: t -= 1; return t * t * ((amp + 1) * t + amp) + 1;
        case Ease::InOutBack: {
            float s = amp * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InBounce: return BounceIn(t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? BounceIn(t * 2) * 0.5f : BounceOut(t * 2 - 1) * 0.5f + 0.5f;
        case Ease::INTERNAL_Zero: return 1;
        case Ease::Linear:
        // Also takes the Flash eases and INTERNAL_Custom, whose own curve or function is not
        // applied here.
        default: return t;
    }
}

}  // namespace engine
