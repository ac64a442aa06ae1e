/*
 * Holds the settings, clock, callbacks and controls shared by all kinds of tween. Advance turns
 * elapsed time into a loop count and a position through PositionAt, and MoveTo stores them, lets
 * the subclass write values in Apply, then runs the callbacks. Controls such as Goto, Rewind and
 * Complete enter at MoveTo as well, with another MoveMode. Game code may kill the tween at almost
 * any step, so the moving methods return whether it is still active and callers stop on false. A
 * tween is prepared by SpawnDefaults and returned to its blank state by ResetState.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/EaseManager.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace detail {
int tweenCallDepth = 0;
}  // namespace detail

namespace {

// Never active: every setting and control on it does nothing.
class InertTween final : public Tween {
protected:
    bool Startup() override { return false; }
    void Apply(int, float, MoveMode) override {}
};

}  // namespace

Tween::Tween() = default;
Tween::~Tween() = default;

// One shared object, created at the first call and never deleted, so the pointer stays valid until
// the program ends. Because callers share it, a setting must leave it unchanged, which the active_
// tests ensure.
Tween* Tween::Inert() {
    static Tween* inert = new InertTween();
    return inert;
}

// ---- Settings ----

Tween* Tween::SetDelay(float delay) {
    if (!active_ || locked()) return this;
    // A negative, NaN or infinite delay becomes 0. With no delay, delayComplete_ is already true
    // and Advance moves the tween at its first update.
    delay_ = delay > 0 && std::isfinite(delay) ? delay : 0;
    elapsedDelay_ = 0;
    delayComplete_ = delay_ <= 0;
    return this;
}

Tween* Tween::SetLoops(int loops) {
    if (!active_ || locked()) return this;
    // Any negative count means endless and is stored as -1, the one value tested elsewhere; 0
    // becomes 1. So -5 gives -1 and 3 stays 3.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    return this;
}

Tween* Tween::SetLoops(int loops, LoopType loopType) {
    if (!active_ || locked()) return this;
    SetLoops(loops);
    loopType_ = loopType;
    return this;
}

// EvaluateEase looks at the curve first, then the function, then ease_, so the first two must be
// cleared for the new ease to take effect. There is no locked() test: the ease can change while
// the tween runs.
Tween* Tween::SetEase(Ease ease) {
    if (!active_) return this;
    ease_ = ease;
    hasCurve_ = false;
    easeFunction_ = nullptr;
    return this;
}

Tween* Tween::SetEase(Ease ease, float overshoot) {
    if (!active_) return this;
    SetEase(ease);
    overshoot_ = overshoot;
    return this;
}

Tween* Tween::SetEase(Ease ease, float amplitude, float period) {
    if (!active_) return this;
    SetEase(ease);
    // Amplitude and overshoot share one field, so a later SetEase with an overshoot replaces the
    // amplitude and leaves the period as it was.
    overshoot_ = amplitude;
    period_ = period;
    return this;
}

Tween* Tween::SetEase(const AnimationCurve& curve) {
    if (!active_) return this;
    easeCurve_ = curve;
    hasCurve_ = true;
    easeFunction_ = nullptr;
    ease_ = Ease::INTERNAL_Custom;
    return this;
}

Tween* Tween::SetEase(EaseFunction ease) {
    if (!active_) return this;
    // An empty function cannot be called, so it selects linear easing, which also clears a curve
    // or function set before.
    if (!ease) return SetEase(Ease::Linear);
    easeFunction_ = std::move(ease);
    hasCurve_ = false;
    ease_ = Ease::INTERNAL_Custom;
    return this;
}

Tween* Tween::SetRelative(bool isRelative) {
    if (!active_ || locked()) return this;
    isRelative_ = isRelative;
    return this;
}

Tween* Tween::SetUpdate(bool isIndependentUpdate) {
    // The update type is set too: one chosen by an earlier call is replaced by the default.
    return SetUpdate(DOTween::defaultUpdateType, isIndependentUpdate);
}

Tween* Tween::SetUpdate(UpdateType updateType, bool isIndependentUpdate) {
    if (!active_) return this;
    updateType_ = updateType;
    isIndependentUpdate_ = isIndependentUpdate;
    return this;
}

Tween* Tween::SetId(const TweenId& id) {
    if (!active_) return this;
    id_ = id;
    return this;
}

Tween* Tween::SetTarget(Object* target) {
    if (!active_) return this;
    target_ = target;
    // The flag remembers that a target was given. OwnersAlive needs it to tell a target that has
    // since gone from a tween that never had one; hasLink_ does the same for the link.
    hasTarget_ = target != nullptr;
    return this;
}

Tween* Tween::SetLink(Object* owner) {
    if (!active_) return this;
    link_ = owner;
    hasLink_ = owner != nullptr;
    return this;
}

Tween* Tween::SetAutoKill(bool autoKillOnCompletion) {
    if (!active_ || isSequenced_) return this;
    autoKill_ = autoKillOnCompletion;
    return this;
}

Tween* Tween::SetRecyclable(bool) { return this; }

Tween* Tween::From(bool isRelative) {
    if (!active_) return this;
    if (locked()) {
        Log::Warning("Tween: From() ignored, the tween has already started or is in a sequence");
        return this;
    }
    // Reading the current value can call getters that use the owner, so a tween whose owner has
    // gone is killed before they run.
    if (!OwnersAlive()) {
        Die();
        return this;
    }
    bool ok = false;
    if (!Guard([&] { ok = FromCurrent(isRelative); })) return this;
    if (ok) isFrom_ = true;
    else Log::Warning("Tween: From() is not available for this kind of tween");
    return this;
}

// The value arrives as a bare pointer with its type, because this class does not know what the
// subclass animates. FromValue must check the type before using the pointer and return false if it
// does not fit, which leads to the warning below.
void Tween::FromChecked(const void* value, const std::type_info& type, bool setImmediately, bool isRelative) {
    if (!active_) return;
    if (locked()) {
        Log::Warning("Tween: From(value) ignored, the tween has already started or is in a sequence");
        return;
    }
    if (!OwnersAlive()) {
        Die();
        return;
    }
    bool ok = false;
    if (!Guard([&] { ok = FromValue(value, type, setImmediately, isRelative); })) return;
    if (ok) isFrom_ = true;
    else Log::Warning(std::string("Tween: From(value) ignored, a value of type ") + type.name() +
                      " does not fit this tween");
}

// By default both forms of From are refused; a kind of tween that supports them overrides these
// and returns true.
bool Tween::FromCurrent(bool) { return false; }
bool Tween::FromValue(const void*, const std::type_info&, bool, bool) { return false; }

// ---- Callbacks ----

Tween* Tween::SetCallback(CallbackSlot slot, TweenCallback callback) {
    if (!active_) return this;
    // Replacing a callback while it runs would destroy it mid-call: the new one is stored once
    // the running one returns.
    if (running_[slot] > 0) TweenSystem::Get().DeferCallback(this, slot, std::move(callback));
    else callbacks_[slot] = std::move(callback);
    return this;
}

Tween* Tween::OnStart(TweenCallback c) { return SetCallback(kOnStart, std::move(c)); }
Tween* Tween::OnPlay(TweenCallback c) { return SetCallback(kOnPlay, std::move(c)); }
Tween* Tween::OnPause(TweenCallback c) { return SetCallback(kOnPause, std::move(c)); }
Tween* Tween::OnRewind(TweenCallback c) { return SetCallback(kOnRewind, std::move(c)); }
Tween* Tween::OnUpdate(TweenCallback c) { return SetCallback(kOnUpdate, std::move(c)); }
Tween* Tween::OnStepComplete(TweenCallback c) { return SetCallback(kOnStepComplete, std::move(c)); }
Tween* Tween::OnComplete(TweenCallback c) { return SetCallback(kOnComplete, std::move(c)); }
Tween* Tween::OnKill(TweenCallback c) { return SetCallback(kOnKill, std::move(c)); }

// Runs one callback and tells whether the tween is still active afterwards. An empty slot counts
// as success. It does not require an active tween at entry, which is what lets Kill run OnKill
// after MarkDead.
bool Tween::Fire(CallbackSlot slot) {
    TweenCallback& callback = callbacks_[slot];
    if (!callback) return active_;
    if (!OwnersAlive()) return Die();
    // A count, not a flag, because a callback can move its own tween and enter the same slot
    // again. Replacements wait until the outermost call has returned.
    ++running_[slot];
    Guard([&] { callback(); });
    --running_[slot];
    if (running_[slot] == 0) TweenSystem::Get().ApplyDeferredCallbacks(this, slot);
    return active_;
}

// An exception from game code is logged and ends this tween, so the same code is not called again
// at the next update.
void Tween::ReportException(Tween* tween, const char* what) {
    Log::Exception(std::string("Tween: game code called by a tween threw (") + what + "); the tween is killed");
    tween->Die();
}

// ---- Owners and death ----

bool Tween::OwnersAlive() const {
    // A target, link or object id counts only if it was set. One that has gone is enough to make
    // the tween end.
    if (hasTarget_ && !target_.get()) return false;
    if (hasLink_ && !link_.get()) return false;
    if (id_.kind() == TweenId::Kind::Object && !id_.object()) return false;
    return true;
}

// Ends the tween without running OnKill, unlike Kill. It returns false so that callers can write
// return Die(), and calling it on a dead tween does nothing.
bool Tween::Die() {
    if (active_) {
        MarkDead();
        TweenSystem::Get().MarkDirty();
    }
    return false;
}

// Clears flags only. Callbacks and values stay in place until ResetState, so code still running
// inside one of them is not destroyed under itself.
void Tween::MarkDead() {
    active_ = false;
    isPlaying_ = false;
}

// ---- Time and ease ----

float Tween::EvaluateEase(float time, float duration) {
    if (duration <= 0) return 1;
    if (hasCurve_) {
        // An empty curve would freeze the tween at its start: ease linearly instead.
        if (easeCurve_.length() == 0) return time / duration;
        // The curve is stretched over the duration, whatever its last key's time. With that key at
        // 2, a time of 0.5 in a duration of 1 is evaluated at 1.
        float span = easeCurve_[easeCurve_.length() - 1].time;
        return easeCurve_.Evaluate(time / duration * span);
    }
    if (easeFunction_) {
        // Starts out linear, so a usable value remains if the function throws. A NaN or infinite
        // result becomes 1, the end value.
        float result = time / duration;
        Guard([&] { result = easeFunction_(time, duration, overshoot_, period_); });
        return std::isfinite(result) ? result : 1.0f;
    }
    return EaseManager::Evaluate(ease_, time, duration, overshoot_, period_);
}

// Negative, NaN and infinite lengths become 0, which the other methods treat as a tween without
// length.
void Tween::SetupDuration(float duration) { duration_ = duration > 0 && std::isfinite(duration) ? duration : 0; }

namespace {
// Inside a loop, an odd number of completed loops means running back. At position == duration the
// current loop has already been counted, so the parity turns round: two finished yoyo loops end
// backward, at the start value, and one finished loop ends forward.
bool YoyoBackward(LoopType type, int completedLoops, float position, float duration) {
    return type == LoopType::Yoyo && (position < duration ? completedLoops % 2 != 0 : completedLoops % 2 == 0);
}
}  // namespace

float Tween::LinearFraction() const {
    const bool inverse = YoyoBackward(loopType_, completedLoops_, position_, duration_);
    if (duration_ <= 0) {
        // Without length there is no position to divide, so the fraction jumps from 0 before the
        // first loop to the end state of the last one.
        if (completedLoops_ == 0) return 0;
        return inverse ? 0.0f : 1.0f;
    }
    float p = inverse ? duration_ - position_ : position_;
    return p / duration_;
}

float Tween::EasedFraction() {
    const bool inverse = YoyoBackward(loopType_, completedLoops_, position_, duration_);
    if (duration_ <= 0) {
        if (completedLoops_ == 0) return 0;
        return inverse ? 0.0f : 1.0f;
    }
    // A backward loop mirrors the time, not the result, so it retraces the eased path of the
    // forward loop. At 3 of 4 seconds the ease is evaluated at 1.
    return EvaluateEase(inverse ? duration_ - position_ : position_, duration_);
}

float Tween::Elapsed(bool includeLoops) const {
    if (!includeLoops) return position_;
    // Multiplied in double, since many loops times the duration would lose small position steps in
    // float.
    return static_cast<float>(static_cast<double>(LoopIndex()) * duration_ + position_);
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ == -1) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    float d = Duration(includeLoops);
    // An endless tween has no total length, so the fraction of the current loop is returned even
    // when loops were asked for.
    if (!std::isfinite(d)) return duration_ > 0 ? position_ / duration_ : 0.0f;
    if (d <= 0) return isComplete_ ? 1.0f : 0.0f;
    return Elapsed(includeLoops) / d;
}

// Splits a time into completed loops and a position in the current one. With a duration of 2 and 3
// loops, time 5 gives 2 loops and position 1, while 6 or more gives 3 loops and position 2.
void Tween::PositionAt(double time, int& toLoops, float& toPosition) const {
    toPosition = 0;
    if (duration_ <= 0) {
        toLoops = time > 0 ? (loops_ == -1 ? 1 : loops_) : 0;
        return;
    }
    // Written as a negation so that NaN is caught along with zero and negative times, all of which
    // mean the start.
    if (!(time > 0)) {
        toLoops = 0;
        return;
    }
    double n = std::floor(time / duration_);
    // The finished tween is held at the end of its last loop, not at position 0 of a further one.
    // YoyoBackward depends on this form.
    if (loops_ != -1 && n >= loops_) {
        toLoops = loops_;
        toPosition = duration_;
        return;
    }
    // Keeps the cast to int in range and leaves room for the increment below.
    if (n > INT_MAX - 2) n = INT_MAX - 2;
    toLoops = static_cast<int>(n);
    double rest = time - n * duration_;
    toPosition = rest > 0 ? static_cast<float>(rest) : 0.0f;
    if (toPosition >= duration_) {  // rounding: the start of the next loop
        ++toLoops;
        toPosition = 0;
        if (loops_ != -1 && toLoops >= loops_) {
            toLoops = loops_;
            toPosition = duration_;
        }
    }
}

bool Tween::GotoTime(double time, MoveMode mode) {
    int loops;
    float position;
    PositionAt(time, loops, position);
    return MoveTo(loops, position, mode);
}

// ---- Moving ----

bool Tween::DoStartup() {
    if (!OwnersAlive()) return Die();
    bool ok = false;
    // On an exception ReportException has already dealt with the tween, so there is no second
    // Die() here. A false from Startup itself does end it.
    if (!Guard([&] { ok = Startup(); })) return false;
    if (!ok) return Die();
    startupDone_ = true;
    return active_;
}

// Brings the tween to a given state. The order matters: startup, OnStart and OnPlay, new state,
// Apply, then the remaining callbacks, which therefore see the values already written.
bool Tween::MoveTo(int toLoops, float toPosition, MoveMode mode) {
    if (!active_) return false;
    if (!startupDone_ && !DoStartup()) return false;
    // A tween first moved by a control such as Goto starts up without OnStart and OnPlay; they
    // wait for its first Update move. The flag is set before firing so that a callback moving the
    // tween does not run them again.
    if (!playedOnce_ && mode == MoveMode::Update) {
        playedOnce_ = true;
        if (!Fire(kOnStart)) return false;
        if (!Fire(kOnPlay)) return false;
    }
    // Taken after OnStart and OnPlay, since those may have moved the tween.
    const int prevLoops = completedLoops_;
    const float prevPosition = position_;
    const bool wasRewound = prevPosition <= 0 && prevLoops <= 0;
    const bool wasComplete = isComplete_;
    completedLoops_ = toLoops < 0 ? 0 : toLoops;
    position_ = std::clamp(toPosition, 0.0f, duration_ > 0 ? duration_ : 0.0f);
    isComplete_ = loops_ != -1 && completedLoops_ >= loops_;
    // Counts the loops crossed in either direction, so going from 1 to 4 runs OnStepComplete 3
    // times. The cap limits the callbacks of a very long frame.
    const int steps = mode == MoveMode::Update ? std::min(std::abs(completedLoops_ - prevLoops), kMaxLoopsPerUpdate) : 0;
    const bool wasPlaying = isPlaying_;
    // Playing stops at the end when going forward and at the very start when going backward.
    // Nested tweens are left out, as their sequence drives them.
    if (isPlaying_ && !isSequenced_)
        isPlaying_ = isBackwards_ ? !(completedLoops_ == 0 && position_ <= 0) : !isComplete_;

    Apply(prevLoops, prevPosition, mode);
    if (!active_) return false;
    if (mode == MoveMode::Silent) return true;

    if (!Fire(kOnUpdate)) return false;
    // Runs on arriving at the start, not while staying there.
    if (!wasRewound && completedLoops_ <= 0 && position_ <= 0 && !Fire(kOnRewind)) return false;
    for (int i = 0; i < steps; ++i)
        if (!Fire(kOnStepComplete)) return false;
    if (isComplete_ && !wasComplete && !Fire(kOnComplete)) return false;
    // Reports a tween that stopped by itself. One that completed with auto kill on is about to
    // end, so it gets no OnPause.
    if (!isSequenced_ && wasPlaying && !isPlaying_ && (!isComplete_ || !autoKill_) && !Fire(kOnPause)) return false;
    return true;
}

void Tween::Advance(float deltaTime) {
    // From the first update on, even during the delay, settings that test locked() are refused.
    locked_ = true;
    if (!delayComplete_) {
        elapsedDelay_ += deltaTime;
        if (elapsedDelay_ < delay_) return;
        // Time beyond the delay goes into the first move. With a delay of 1, 0.9 already waited
        // and a step of 0.3, the tween moves by 0.2.
        deltaTime = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
        delayComplete_ = true;
        if (playedOnce_ && !Fire(kOnPlay)) return;  // the delay of a restart has ended
    }
    int toLoops;
    float toPosition = 0;
    if (duration_ <= 0) {
        // A tween without length finishes a loop at every update.
        toLoops = isBackwards_ ? 0 : (loops_ == -1 ? std::min(completedLoops_, INT_MAX - 2) + 1 : loops_);
    } else {
        // May fall below zero when playing backwards; PositionAt then gives the start, where
        // MoveTo stops the tween.
        double t = static_cast<double>(Elapsed()) + (isBackwards_ ? -static_cast<double>(deltaTime) : deltaTime);
        PositionAt(t, toLoops, toPosition);
    }
    MoveTo(toLoops, toPosition, MoveMode::Update);
}

// ---- Control ----

void Tween::Play() {
    if (!active_ || isSequenced_ || isPlaying_) return;
    // A tween already at the end it is heading for has nothing left to play, so the call is
    // ignored. Restart, or a change of direction, is needed first.
    if (!isBackwards_ && isComplete_) return;
    if (isBackwards_ && completedLoops_ == 0 && position_ <= 0) return;
    isPlaying_ = true;
    // Before the first update or during a delay, OnPlay is left to MoveTo or Advance, so that it
    // does not run twice.
    if (playedOnce_ && delayComplete_) Fire(kOnPlay);
}

void Tween::Pause() {
    if (!active_ || isSequenced_ || !isPlaying_) return;
    isPlaying_ = false;
    Fire(kOnPause);
}

void Tween::TogglePause() {
    if (IsPlaying()) Pause();
    else Play();
}

void Tween::PlayForward() {
    if (!active_ || isSequenced_) return;
    isBackwards_ = false;
    Play();
}

void Tween::PlayBackwards() {
    if (!active_ || isSequenced_) return;
    // Set before Play, whose tests depend on the direction.
    isBackwards_ = true;
    Play();
}

void Tween::Flip() {
    if (!active_ || isSequenced_) return;
    isBackwards_ = !isBackwards_;
}

void Tween::Restart(bool includeDelay, float changeDelayTo) {
    if (!active_ || isSequenced_) return;
    // Read now because Rewind clears isPlaying_. OnPlay then runs only if the tween had really
    // been paused.
    const bool wasPaused = !isPlaying_;
    isBackwards_ = false;
    if (changeDelayTo >= 0 && std::isfinite(changeDelayTo)) delay_ = changeDelayTo;
    Rewind(includeDelay);
    if (!active_) return;
    isPlaying_ = true;
    if (wasPaused && playedOnce_ && delayComplete_) Fire(kOnPlay);
}

void Tween::Rewind(bool includeDelay) {
    if (!active_ || isSequenced_) return;
    isPlaying_ = false;
    if (includeDelay) {
        elapsedDelay_ = 0;
        delayComplete_ = delay_ <= 0;
    }
    // A tween that has not started or is already at its start is left alone, so rewinding does not
    // trigger startup. isPlaying_ is already false, hence MoveTo does not run OnPause.
    if (startupDone_ && (position_ > 0 || completedLoops_ > 0)) MoveTo(0, 0, MoveMode::Goto);
}

void Tween::Complete() { Complete(false); }

void Tween::Complete(bool withCallbacks) {
    if (!active_ || isSequenced_ || loops_ == -1 || isComplete_) return;
    delayComplete_ = true;
    elapsedDelay_ = delay_;
    // Both modes run OnUpdate and OnComplete. Update adds OnStepComplete, plus OnStart and OnPlay
    // if they have not run yet.
    MoveTo(loops_, duration_ > 0 ? duration_ : 0, withCallbacks ? MoveMode::Update : MoveMode::Goto);
    AfterControl();
}

void Tween::Kill(bool complete) {
    if (!active_ || isSequenced_) return;
    if (complete) {
        Complete();
        // Completing may already have killed the tween through AfterControl. Going on would run
        // OnKill twice.
        if (!active_) return;
    }
    // Marked dead before OnKill runs, so a Kill inside that callback returns at once.
    MarkDead();
    TweenSystem::Get().MarkDirty();
    Fire(kOnKill);
}

void Tween::Goto(float to, bool andPlay) {
    if (!active_ || isSequenced_) return;
    // Jumping to a time skips what is left of the delay.
    delayComplete_ = true;
    elapsedDelay_ = delay_;
    if (!GotoTime(std::isfinite(to) ? to : 0, MoveMode::Goto)) return;
    if (andPlay) Play();
    else Pause();
    AfterControl();
}

// Advance does not call this; it is for controls, which can complete a tween outside an update. It
// kills without completing again.
void Tween::AfterControl() {
    if (active_ && !isSequenced_ && isComplete_ && autoKill_) Kill(false);
}

// ---- Pool ----

void Tween::SpawnDefaults(bool isSequence) {
    // Sets only what differs from the blank state, so it relies on ResetState for the rest. A
    // sequence starts with linear easing whatever the default is, so its timeline runs evenly.
    active_ = true;
    isPlaying_ = true;
    ease_ = isSequence ? Ease::Linear : DOTween::defaultEaseType;
    overshoot_ = DOTween::defaultEaseOvershootOrAmplitude;
    period_ = DOTween::defaultEasePeriod;
    autoKill_ = DOTween::defaultAutoKill;
    loopType_ = DOTween::defaultLoopType;
    isIndependentUpdate_ = DOTween::defaultTimeScaleIndependent;
    updateType_ = DOTween::defaultUpdateType;
}

// Drops all references to game objects, callbacks and captured data, so a pooled tween keeps
// nothing alive. It must not run during one of the tween's own callbacks, as it destroys them.
// ClearValues comes last and lets the subclass drop its own values.
void Tween::ResetState() {
    active_ = isPlaying_ = isSequenced_ = false;
    delayComplete_ = true;
    startupDone_ = playedOnce_ = isComplete_ = isBackwards_ = locked_ = false;
    autoKill_ = true;
    isRelative_ = isIndependentUpdate_ = hasTarget_ = hasLink_ = hasCurve_ = false;
    snapping_ = isFrom_ = false;
    updateType_ = UpdateType::Normal;
    loopType_ = LoopType::Restart;
    ease_ = Ease::OutQuad;
    loops_ = 1;
    completedLoops_ = 0;
    duration_ = position_ = delay_ = elapsedDelay_ = 0;
    timeScale_ = 1;
    overshoot_ = EaseManager::kDefaultOvershoot;
    period_ = 0;
    target_ = nullptr;
    link_ = nullptr;
    id_ = TweenId();
    parent_ = nullptr;
    easeCurve_.ClearKeys();
    easeFunction_ = nullptr;
    for (auto& c : callbacks_) c = nullptr;
    for (auto& r : running_) r = 0;
    ClearValues();
}

}  // namespace engine
