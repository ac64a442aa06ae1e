#pragma once
// Tweens of nothing in particular: delayed calls and virtual values handed to a callback.
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class DOVirtual {
public:
    // Calls `callback` after `delay` seconds, on real time by default. A zero delay calls at the
    // next tween update, never inside this call. Give it a target (SetTarget) or a link when the
    // callback touches an object, so it is dropped if that object dies first.
    static Tween* DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);

    // Tweens a value from `from` to `to`, handing each step to `onVirtualUpdate`.
    static Tween* Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);
    static Tween* Int(int from, int to, float duration, std::function<void(int)> onVirtualUpdate);
    static Tween* Vector3(const engine::Vector3& from, const engine::Vector3& to, float duration,
                          std::function<void(engine::Vector3)> onVirtualUpdate);
    static Tween* Color(const engine::Color& from, const engine::Color& to, float duration,
                        std::function<void(engine::Color)> onVirtualUpdate);

    // The eased value between from and to at a fraction 0..1 of the way.
    static float EasedValue(float from, float to, float lifetimePercentage, Ease easeType);
    static float EasedValue(float from, float to, float lifetimePercentage, Ease easeType, float overshoot);
    static float EasedValue(float from, float to, float lifetimePercentage, Ease easeType, float amplitude,
                            float period);
    static float EasedValue(float from, float to, float lifetimePercentage, const AnimationCurve& easeCurve);
};

}  // namespace engine
