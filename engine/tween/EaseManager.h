#pragma once
// The standard ease functions (Robert Penner's set). Each maps elapsed time over a duration to a
// fraction of the change: 0 at the start, 1 at the end, overshooting for Back and Elastic.
// `overshootOrAmplitude` is the overshoot of Back (1.70158 by default) and the amplitude of
// Elastic; `period` is the period of Elastic (0: 0.3 of the duration).
#include "engine/tween/Ease.h"

namespace engine {

class EaseManager {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0);
    // On a fraction 0..1.
    static float Evaluate(Ease ease, float fraction) { return Evaluate(ease, fraction, 1.0f); }
};

}  // namespace engine
