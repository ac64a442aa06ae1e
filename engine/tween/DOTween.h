#pragma once
// The tweening library's entry points:
//
//   engine::DOTween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f)
//       ->SetEase(engine::Ease::OutBack)->SetTarget(this)->OnComplete([this] { Done(); });
//   engine::DOTween::Kill(this);                      // every tween with this target or id
//   engine::Sequence* s = engine::DOTween::Sequence();
//   s->Append(engine::DOMoveX(transform(), 3, 1))->AppendInterval(0.5f)->AppendCallback(...);
//
// Tweens start playing at once and read their start value at their first update after the
// delay. Keep a TweenHandle, not a Tween*, beyond the current call.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/UpdateType.h"

namespace engine {

class Sequence;

class DOTween {
public:
    // Global speed of every tween (1 normal); on top of the game's time scale for game-time tweens.
    static float timeScale;
    // Defaults given to each new tween (sequences always start Linear).
    static Ease defaultEaseType;
    static float defaultEaseOvershootOrAmplitude;
    static float defaultEasePeriod;
    static bool defaultAutoKill;
    static LoopType defaultLoopType;
    static bool defaultTimeScaleIndependent;
    static UpdateType defaultUpdateType;
    static void RestoreDefaults();

    // ---- Value tweens through a getter and a setter ----
    static Tween* To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween* To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration);
    static Tween* To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& endValue,
                     float duration);
    static Tween* To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
                     float duration);
    static Tween* To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, const Vector4& endValue,
                     float duration);
    static Tween* To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                     float duration);
    // Spherical, the short way.
    static Tween* To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     const Quaternion& endValue, float duration);
    // To Euler angles, the shortest way on each axis.
    static Tween* To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     const Vector3& endEulerValue, float duration);
    // Lambdas: the value type is the getter's return type (any number type tweens as float,
    // whole-number types as int), so an int end value never turns a float tween into an int one.
    template <class Getter, class Setter, class V>
        requires(std::is_invocable_v<Getter&> && !std::is_same_v<std::decay_t<Getter>, std::nullptr_t>)
    static Tween* To(Getter getter, Setter setter, const V& endValue, float duration);

    // Only the alpha of a colour.
    static Tween* ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                          float duration);

    static engine::Sequence* Sequence();

    // ---- Finding and controlling tweens (top-level ones: a sequence, not its nested tweens) ----
    // targetOrId: an object (matching tweens with it as target or as id), an int or a text id.
    // Each returns how many tweens it acted on.
    static int Kill(const TweenId& targetOrId, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenId& targetOrId, bool withCallbacks = false);
    static int CompleteAll(bool withCallbacks = false);
    static int Pause(const TweenId& targetOrId);
    static int PauseAll();
    static int Play(const TweenId& targetOrId);
    static int PlayAll();
    static int Restart(const TweenId& targetOrId, bool includeDelay = true, float changeDelayTo = -1);
    static int RestartAll(bool includeDelay = true);
    static int Rewind(const TweenId& targetOrId, bool includeDelay = true);
    static int RewindAll(bool includeDelay = true);
    static int TogglePause(const TweenId& targetOrId);
    static int Goto(const TweenId& targetOrId, float to, bool andPlay = false);

    // True when an active tween (playing or paused, and not completed) has this target or id.
    static bool IsTweening(const TweenId& targetOrId, bool alsoCheckIfIsPlaying = false);
    static std::vector<Tween*> TweensByTarget(const Object* target, bool playingOnly = false);
    static std::vector<Tween*> TweensById(const TweenId& id, bool playingOnly = false);
    static std::vector<Tween*> PlayingTweens();
    static std::vector<Tween*> PausedTweens();
    static int TotalPlayingTweens();
    static int TotalActiveTweens();

    // Updates manual tweens (UpdateType::Manual).
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
    static void SetTweensCapacity(int tweenersCapacity, int sequencesCapacity);
    // Kills every tween silently.
    static void Clear();
};

template <class Getter, class Setter, class V>
    requires(std::is_invocable_v<Getter&> && !std::is_same_v<std::decay_t<Getter>, std::nullptr_t>)
Tween* DOTween::To(Getter getter, Setter setter, const V& endValue, float duration) {
    using R = std::decay_t<std::invoke_result_t<Getter&>>;
    if constexpr (std::is_same_v<R, Quaternion> && std::is_same_v<V, Vector3>) {
        return To(std::function<Quaternion()>(std::move(getter)), std::function<void(Quaternion)>(std::move(setter)),
                  endValue, duration);
    } else {
        using T = std::conditional_t<std::is_integral_v<R> && !std::is_same_v<R, bool>, int,
                                     std::conditional_t<std::is_floating_point_v<R>, float, R>>;
        return To(std::function<T()>([g = std::move(getter)]() mutable { return static_cast<T>(g()); }),
                  std::function<void(T)>(std::move(setter)), static_cast<T>(endValue), duration);
    }
}

}  // namespace engine
