#pragma once
// A tween: one timed change owned by the tween system. Game code gets a `Tween*` from a factory
// (DOTween::To, the transform shortcuts, DOVirtual, DOTween::Sequence), configures it through the
// chainable settings right away and keeps, across frames, only a `TweenHandle`: the system
// recycles a tween once it has been killed (auto-kill on completion included), and a handle
// then reads null.
//
// Safety:
// - A tween's owners are its target, its link and an object used as its id. Once one of them is
//   destroyed the tween dies silently: no setter, getter or callback of it runs again.
//   Owners are checked before every call into game code.
// - Callbacks may create, kill or complete tweens (their own included), kill everything, or
//   destroy objects. Tweens created during an update start moving at the next update.
// - Every method is safe on a tween that is no longer active: settings are ignored, queries
//   answer as for a dead tween.
// - Deactivating an owner's object does not stop its tweens;
//   destroying it does.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/UpdateType.h"

namespace engine {

class Sequence;
class TweenSystem;
class TweenHandle;

using TweenCallback = std::function<void()>;
// A custom ease: (elapsed time, duration, overshoot or amplitude, period) -> eased fraction.
using EaseFunction = std::function<float(float time, float duration, float overshootOrAmplitude, float period)>;

class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- Settings (each returns the tween). Delay, loops, relative and From are fixed once the
    // tween has started or has been put in a sequence. ----
    // Seconds before the tween starts; once, not before every loop.
    Tween* SetDelay(float delay);
    // -1 loops for ever; 0 counts as 1.
    Tween* SetLoops(int loops);
    Tween* SetLoops(int loops, LoopType loopType);
    Tween* SetEase(Ease ease);
    Tween* SetEase(Ease ease, float overshoot);
    Tween* SetEase(Ease ease, float amplitude, float period);
    // The curve over its own time span is the ease (its last key's time is the end). An empty
    // curve eases linearly.
    Tween* SetEase(const AnimationCurve& curve);
    Tween* SetEase(EaseFunction ease);
    // The end value counts from the start value read when the tween starts.
    Tween* SetRelative(bool isRelative = true);
    // true: real (unscaled) time, unaffected by the time scale.
    Tween* SetUpdate(bool isIndependentUpdate);
    Tween* SetUpdate(UpdateType updateType, bool isIndependentUpdate = false);
    Tween* SetId(const TweenId& id);
    Tween* SetTarget(Object* target);
    // Another owner: the tween dies silently with it.
    Tween* SetLink(Object* owner);
    // With auto-kill (the default) a tween is killed when it completes.
    Tween* SetAutoKill(bool autoKillOnCompletion = true);
    // Every tween is pooled; accepted for compatibility.
    Tween* SetRecyclable(bool recyclable = true);
    // Plays from the end value to the current one (the current value is set at once). With
    // isRelative, the value played from is the current value plus the end value.
    Tween* From(bool isRelative = false);
    // Plays from `fromValue` to the end value. The value's type must match the tween's
    // (a number for float and int tweens, Euler angles for rotation tweens).
    template <class V>
    Tween* From(const V& fromValue, bool setImmediately = true, bool isRelative = false);

    // ---- Callbacks. Each replaces the previous one of its kind. ----
    // Once, when the tween first starts playing after its delay.
    Tween* OnStart(TweenCallback callback);
    // When it starts playing after its delay, and each time it resumes from a pause.
    Tween* OnPlay(TweenCallback callback);
    Tween* OnPause(TweenCallback callback);
    Tween* OnRewind(TweenCallback callback);
    // Each time it moves.
    Tween* OnUpdate(TweenCallback callback);
    // At the end of each loop (the last one included).
    Tween* OnStepComplete(TweenCallback callback);
    // When every loop has played (never for endless loops).
    Tween* OnComplete(TweenCallback callback);
    // When killed (also by auto-kill), not when it dies with an owner.
    Tween* OnKill(TweenCallback callback);

    // ---- Control (ignored on tweens nested in a sequence: the sequence drives them) ----
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Flip();
    // Back to the start and playing; the delay again unless includeDelay is false.
    void Restart(bool includeDelay = true, float changeDelayTo = -1);
    // Back to the start, paused.
    void Rewind(bool includeDelay = true);
    // To the end at once (OnComplete runs; auto-kill applies). Endless loops cannot complete.
    void Complete();
    // withCallbacks: a sequence also runs the callbacks it passes on the way.
    void Complete(bool withCallbacks);
    void Kill(bool complete = false);
    // To `to` seconds (loops included, delay skipped).
    void Goto(float to, bool andPlay = false);

    // ---- State ----
    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && isPlaying_; }
    bool IsComplete() const { return active_ && isComplete_; }
    bool IsBackwards() const { return active_ && isBackwards_; }
    bool IsInitialized() const { return active_ && startupDone_; }
    bool IsDelayComplete() const { return delayComplete_; }
    bool IsNested() const { return isSequenced_; }
    // Seconds played, without the delay.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedDelay() const { return elapsedDelay_; }
    float ElapsedPercentage(bool includeLoops = true) const;
    // Length without the delay; infinity for endless loops when includeLoops.
    float Duration(bool includeLoops = true) const;
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool isRelative() const { return isRelative_; }
    bool autoKill() const { return autoKill_; }
    bool isIndependentUpdate() const { return isIndependentUpdate_; }
    UpdateType updateType() const { return updateType_; }
    const TweenId& id() const { return id_; }
    // The target, nullptr when none was set or it was destroyed.
    Object* target() const { return target_.get(); }
    // A per-tween speed factor (1 normal).
    float timeScale() const { return timeScale_; }
    void set_timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // The do-nothing tween: returned when a tween cannot be made, and by a dead TweenHandle.
    static Tween* Inert();

protected:
    Tween();
    enum class MoveMode { Update, Goto, Silent };

    // Reads start values; runs once, before the first move. False: the tween dies.
    virtual bool Startup() = 0;
    // Writes the value of the current position (subclasses call the setter through Guard).
    virtual void Apply(int previousLoops, float previousPosition, MoveMode mode) = 0;
    // Forgets getters, setters and values before the tween goes back to its pool.
    virtual void ClearValues() {}
    // From() and From(value) for this kind; false when the kind has none.
    virtual bool FromCurrent(bool isRelative);
    virtual bool FromValue(const void* value, const std::type_info& type, bool setImmediately, bool isRelative);
    virtual void MarkDead();
    virtual void RecycleChildren() {}
    virtual bool IsSequence() const { return false; }

    // For subclasses.
    bool OwnersAlive() const;
    // Kills without any callback; returns false for `return Die();`.
    bool Die();
    // Length of one loop, set once by the factory.
    void SetupDuration(float duration);
    // The current position as a fraction of the loop, mirrored on the backward loops of a yoyo.
    float LinearFraction() const;
    // Ease of that fraction.
    float EasedFraction();
    float EvaluateEase(float time, float duration);
    // Which loop the current position is in (0 for the first).
    int LoopIndex() const { return LoopIndexOf(completedLoops_, position_); }
    int LoopIndexOf(int completedLoops, float position) const {
        return position >= duration_ && completedLoops > 0 ? completedLoops - 1 : completedLoops;
    }
    // Loops to add on top of the start value (incremental loops).
    int IncrementalLoops() const { return loopType_ == LoopType::Incremental ? LoopIndex() : 0; }
    // Runs game code: counted so the system never recycles while it runs, exceptions logged
    // (the tween then dies). Returns whether the tween is still active.
    template <class F>
    bool Guard(F&& f);
    // Moves to `toLoops` completed loops at `toPosition`; false when the tween died on the way.
    bool MoveTo(int toLoops, float toPosition, MoveMode mode);
    // Where a tween is after `time` seconds of play (no delay).
    void PositionAt(double time, int& toLoops, float& toPosition) const;
    bool GotoTime(double time, MoveMode mode);
    bool DoStartup();
    bool locked() const { return locked_ || isSequenced_; }
    // Most loops one update plays out one by one (callbacks included); beyond that a tween of
    // a tiny length skips ahead, so it can never stall a frame.
    static constexpr int kMaxLoopsPerUpdate = 1000;
    // Subclass-specific settings applied at spawn (default ease and so on).
    void SpawnDefaults(bool isSequence);

    bool snapping_ = false;
    bool isFrom_ = false;

private:
    friend class Sequence;
    friend class TweenSystem;
    friend class TweenHandle;
    friend class DOTween;

    enum CallbackSlot { kOnStart, kOnPlay, kOnPause, kOnRewind, kOnUpdate, kOnStepComplete, kOnComplete, kOnKill,
                        kCallbackCount };
    Tween* SetCallback(CallbackSlot slot, TweenCallback callback);
    void FromChecked(const void* value, const std::type_info& type, bool setImmediately, bool isRelative);
    bool Fire(CallbackSlot slot);
    // One update of the tween system.
    void Advance(float deltaTime);
    void AfterControl();
    void ResetState();
    static void ReportException(Tween* tween, const char* what);

    // Hot state first.
    bool active_ = false;
    bool isPlaying_ = false;
    bool isSequenced_ = false;
    bool delayComplete_ = true;
    bool startupDone_ = false;
    bool playedOnce_ = false;
    bool isComplete_ = false;
    bool isBackwards_ = false;
    bool locked_ = false;
    bool autoKill_ = true;
    bool isRelative_ = false;
    bool isIndependentUpdate_ = false;
    bool hasTarget_ = false;
    bool hasLink_ = false;
    bool hasCurve_ = false;
    UpdateType updateType_ = UpdateType::Normal;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    int completedLoops_ = 0;
    float duration_ = 0;
    float position_ = 0;
    float delay_ = 0;
    float elapsedDelay_ = 0;
    float timeScale_ = 1;
    float overshoot_ = 1.70158f;
    float period_ = 0;
    Handle<Object> target_;
    Handle<Object> link_;
    TweenId id_;
    uint64_t serial_ = 0;
    Sequence* parent_ = nullptr;
    std::vector<Tween*>* pool_ = nullptr;
    AnimationCurve easeCurve_;
    EaseFunction easeFunction_;
    TweenCallback callbacks_[kCallbackCount];
    uint8_t running_[kCallbackCount] = {};
};

namespace detail {
// Nesting depth of game code run by tweens; the system recycles nothing while it is above 0.
extern int tweenCallDepth;
}  // namespace detail

template <class F>
bool Tween::Guard(F&& f) {
    ++detail::tweenCallDepth;
    try {
        f();
    } catch (const std::exception& e) {
        ReportException(this, e.what());
    } catch (...) {
        ReportException(this, "unknown exception");
    }
    --detail::tweenCallDepth;
    return active_;
}

template <class V>
Tween* Tween::From(const V& fromValue, bool setImmediately, bool isRelative) {
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        float f = static_cast<float>(fromValue);
        FromChecked(&f, typeid(float), setImmediately, isRelative);
    } else {
        FromChecked(&fromValue, typeid(V), setImmediately, isRelative);
    }
    return this;
}

}  // namespace engine
