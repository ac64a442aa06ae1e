/*
 * Offers delayed calls, tweens over values that belong to no object, and one-off eased values. The
 * first two are built on DOTween, so the result can be controlled like other tweens; EasedValue
 * computes its answer at once and creates nothing.
 */
#include "engine/tween/DOVirtual.h"

#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/EaseManager.h"
#include "engine/tween/Sequence.h"

namespace engine {

Tween* DOVirtual::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    if (!callback) {
        Log::Warning("DOVirtual.DelayedCall: no callback given; nothing scheduled");
        return Tween::Inert();
    }
    // A sequence holding only an interval serves as the timer. Update type and auto-kill are set
    // explicitly so that changed DOTween defaults cannot affect it.
    return DOTween::Sequence()
        ->AppendInterval(delay)
        ->OnStepComplete(std::move(callback))
        ->SetUpdate(UpdateType::Normal, ignoreTimeScale)
        ->SetAutoKill(true);
}

namespace {

template <class T>
Tween* Virtual(const T& from, const T& to, float duration, std::function<void(T)> onUpdate) {
    if (!onUpdate) {
        Log::Warning("DOVirtual: no update callback given; no tween made");
        return Tween::Inert();
    }
    // The start is captured by value because the getter runs after this call has returned, when
    // the caller's reference may be gone.
    return DOTween::To(std::function<T()>([from] { return from; }), std::move(onUpdate), to, duration);
}

}  // namespace

Tween* DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
    return Virtual<float>(from, to, duration, std::move(onVirtualUpdate));
}

Tween* DOVirtual::Int(int from, int to, float duration, std::function<void(int)> onVirtualUpdate) {
    return Virtual<int>(from, to, duration, std::move(onVirtualUpdate));
}

Tween* DOVirtual::Vector3(const engine::Vector3& from, const engine::Vector3& to, float duration,
                          std::function<void(engine::Vector3)> onVirtualUpdate) {
    return Virtual<engine::Vector3>(from, to, duration, std::move(onVirtualUpdate));
}

Tween* DOVirtual::Color(const engine::Color& from, const engine::Color& to, float duration,
                        std::function<void(engine::Color)> onVirtualUpdate) {
    return Virtual<engine::Color>(from, to, duration, std::move(onVirtualUpdate));
}

// With a duration of 1, t is the fraction itself. From 10 to 20 at 0.5 with OutQuad the ease gives
// 0.75, so the result is 17.5.
float DOVirtual::EasedValue(float from, float to, float t, Ease easeType) {
    return from + (to - from) * EaseManager::Evaluate(easeType, t, 1);
}

float DOVirtual::EasedValue(float from, float to, float t, Ease easeType, float overshoot) {
    return from + (to - from) * EaseManager::Evaluate(easeType, t, 1, overshoot);
}

float DOVirtual::EasedValue(float from, float to, float t, Ease easeType, float amplitude, float period) {
    return from + (to - from) * EaseManager::Evaluate(easeType, t, 1, amplitude, period);
}

float DOVirtual::EasedValue(float from, float to, float t, const AnimationCurve& easeCurve) {
    // An empty curve evaluates to 0 and would pin the result to `from`, so it is treated as
    // linear.
    if (easeCurve.length() == 0) return from + (to - from) * t;
    // Stretches the fraction over the curve's time: with the last key at 2 seconds, 0.5 samples
    // the curve at 1.
    return from + (to - from) * easeCurve.Evaluate(t * easeCurve[easeCurve.length() - 1].time);
}

}  // namespace engine
