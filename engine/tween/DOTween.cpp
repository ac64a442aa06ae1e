/*
 * Builds tweens from getter and setter pairs and runs commands over the ones already alive.
 * Creation checks the callbacks, spawns a tween in the shared TweenSystem and hands the caller a
 * plain pointer to it. Commands work in two stages: Collect takes a snapshot of active, top-level
 * tweens that pass a test, then ForEach acts on them and counts those the operation reports as
 * affected. IsTweening and the totals change nothing, so they walk the system's list directly. The
 * static defaults are shared by the whole program.
 */
#include "engine/tween/DOTween.h"

#include "engine/core/Log.h"
#include "engine/tween/EaseManager.h"
#include "engine/tween/EulerRotateTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

float DOTween::timeScale = 1;
Ease DOTween::defaultEaseType = Ease::OutQuad;
float DOTween::defaultEaseOvershootOrAmplitude = EaseManager::kDefaultOvershoot;
float DOTween::defaultEasePeriod = 0;
bool DOTween::defaultAutoKill = true;
LoopType DOTween::defaultLoopType = LoopType::Restart;
bool DOTween::defaultTimeScaleIndependent = false;
UpdateType DOTween::defaultUpdateType = UpdateType::Normal;

// Writes back the same values the definitions above start with, so a changed default has to be
// edited in both places. It only assigns the statics and visits no existing tween.
void DOTween::RestoreDefaults() {
    timeScale = 1;
    defaultEaseType = Ease::OutQuad;
    defaultEaseOvershootOrAmplitude = EaseManager::kDefaultOvershoot;
    defaultEasePeriod = 0;
    defaultAutoKill = true;
    defaultLoopType = LoopType::Restart;
    defaultTimeScaleIndependent = false;
    defaultUpdateType = UpdateType::Normal;
}

namespace {

// Refusing an empty callback here keeps it from failing later, when an update would call it. The
// refusal still returns Tween::Inert(), because callers chain setters straight onto the result.
template <class T>
Tween* MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, const T& endValue, float duration) {
    if (!getter || !setter) {
        Log::Warning("DOTween.To: a getter and a setter are needed; no tween made");
        return Tween::Inert();
    }
    auto* t = TweenSystem::Get().Spawn<ValueTweener<T>>();
    t->Setup(std::move(getter), std::move(setter), endValue, duration);
    return t;
}

// Top-level tweens matching a target or id, as a snapshot: acting on one may change the list.
bool Matches(const Tween* t, const TweenId& key) {
    // An empty key must match nothing. Without its own case it would fall to the plain comparison
    // below and could pick up tweens that were never given an id.
    switch (key.kind()) {
        case TweenId::Kind::None: return false;
        // An object key matches in two ways: as the tween's target, or as the id set on it. Both
        // compare object ids rather than pointers, and a tween without a target can still match
        // through its id.
        case TweenId::Kind::Object: {
            const Object* target = t->target();
            if (target && target->id() == key.objectId()) return true;
            return t->id().kind() == TweenId::Kind::Object && t->id().objectId() == key.objectId();
        }
        default: return t->id() == key;
    }
}

// Nested tweens are left out because their sequence drives them; commands reach them only through
// that sequence.
template <class Pred>
std::vector<Tween*> Collect(Pred&& pred) {
    std::vector<Tween*> out;
    for (Tween* t : TweenSystem::Get().tweens())
        if (t->IsActive() && !t->IsNested() && pred(t)) out.push_back(t);
    return out;
}

// Applies `op` to each tween of the snapshot still alive when its turn comes.
template <class Op>
int ForEach(const std::vector<Tween*>& list, Op&& op) {
    // The result counts operations that returned true, not the size of the list. If three tweens
    // are collected and acting on the first kills the third, the third is skipped and the count is
    // at most 2.
    int count = 0;
    for (Tween* t : list) {
        if (!t->IsActive()) continue;
        if (op(t)) ++count;
    }
    return count;
}

}  // namespace

// The typed overloads differ only in T, which selects the ValueTweener that does the
// interpolation.
Tween* DOTween::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeValueTween<float>(std::move(g), std::move(s), end, duration);
}
Tween* DOTween::To(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
    return MakeValueTween<int>(std::move(g), std::move(s), end, duration);
}
Tween* DOTween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, const Vector2& end, float duration) {
    return MakeValueTween<Vector2>(std::move(g), std::move(s), end, duration);
}
Tween* DOTween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, const Vector3& end, float duration) {
    return MakeValueTween<Vector3>(std::move(g), std::move(s), end, duration);
}
Tween* DOTween::To(std::function<Vector4()> g, std::function<void(Vector4)> s, const Vector4& end, float duration) {
    return MakeValueTween<Vector4>(std::move(g), std::move(s), end, duration);
}
Tween* DOTween::To(std::function<Color()> g, std::function<void(Color)> s, const Color& end, float duration) {
    return MakeValueTween<Color>(std::move(g), std::move(s), end, duration);
}
Tween* DOTween::To(std::function<Quaternion()> g, std::function<void(Quaternion)> s, const Quaternion& end,
                   float duration) {
    return MakeValueTween<Quaternion>(std::move(g), std::move(s), end, duration);
}

// Cannot share MakeValueTween, since the value read and written is a Quaternion while the end is a
// Vector3 of Euler angles. The callback check is therefore repeated here.
Tween* DOTween::To(std::function<Quaternion()> g, std::function<void(Quaternion)> s, const Vector3& endEuler,
                   float duration) {
    if (!g || !s) {
        Log::Warning("DOTween.To: a getter and a setter are needed; no tween made");
        return Tween::Inert();
    }
    auto* t = TweenSystem::Get().Spawn<EulerRotateTweener>();
    t->Setup(std::move(g), std::move(s), endEuler, duration, RotateMode::Fast);
    return t;
}

Tween* DOTween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration) {
    // This check has to come before the wrapping below: the lambdas make non-empty functions even
    // around an empty getter or setter, so the check in MakeValueTween would let them through.
    if (!getter || !setter) {
        Log::Warning("DOTween.ToAlpha: a getter and a setter are needed; no tween made");
        return Tween::Inert();
    }
    return MakeValueTween<float>([getter] { return getter().a; },
                                 [getter, setter](float a) {
                                     // The colour is read afresh at each step so that only alpha
                                     // is overwritten. If other code turns the colour from red to
                                     // green halfway through a fade, the next step keeps the
                                     // green.
                                     Color c = getter();
                                     c.a = a;
                                     setter(c);
                                 },
                                 endAlpha, duration);
}

// The engine:: prefix is needed because inside DOTween the plain name Sequence means this
// function.
engine::Sequence* DOTween::Sequence() { return TweenSystem::Get().Spawn<engine::Sequence>(); }

// Tweens already complete but still active are killed and counted too, since the only test is the
// match.
int DOTween::Kill(const TweenId& key, bool complete) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [&](Tween* t) {
        t->Kill(complete);
        return true;
    });
}

int DOTween::KillAll(bool complete) {
    return ForEach(Collect([](Tween*) { return true; }), [&](Tween* t) {
        t->Kill(complete);
        return true;
    });
}

int DOTween::Complete(const TweenId& key, bool withCallbacks) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [&](Tween* t) {
        // A tween looping forever (-1) has no end to jump to, and one already complete has nothing
        // left to do. Neither is touched or counted.
        if (t->Loops() == -1 || t->IsComplete()) return false;
        t->Complete(withCallbacks);
        return true;
    });
}

int DOTween::CompleteAll(bool withCallbacks) {
    return ForEach(Collect([](Tween*) { return true; }), [&](Tween* t) {
        if (t->Loops() == -1 || t->IsComplete()) return false;
        t->Complete(withCallbacks);
        return true;
    });
}

int DOTween::Pause(const TweenId& key) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [](Tween* t) {
        // Of two matching tweens with one already paused, only the other is paused and the result
        // is 1.
        if (!t->IsPlaying()) return false;
        t->Pause();
        return true;
    });
}

int DOTween::PauseAll() {
    return ForEach(Collect([](Tween*) { return true; }), [](Tween* t) {
        if (!t->IsPlaying()) return false;
        t->Pause();
        return true;
    });
}

int DOTween::Play(const TweenId& key) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [](Tween* t) {
        if (t->IsPlaying()) return false;
        t->Play();
        // Asks again after Play, so a tween that did not start, for instance because it had
        // nothing left to play, is not counted.
        return t->IsPlaying();
    });
}

int DOTween::PlayAll() {
    return ForEach(Collect([](Tween*) { return true; }), [](Tween* t) {
        if (t->IsPlaying()) return false;
        t->Play();
        return t->IsPlaying();
    });
}

// Unlike Play and Pause, this does not look at the current state: each match is restarted and
// counted, whether playing, paused or complete.
int DOTween::Restart(const TweenId& key, bool includeDelay, float changeDelayTo) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [&](Tween* t) {
        t->Restart(includeDelay, changeDelayTo);
        return true;
    });
}

int DOTween::RestartAll(bool includeDelay) {
    return ForEach(Collect([](Tween*) { return true; }), [&](Tween* t) {
        t->Restart(includeDelay);
        return true;
    });
}

int DOTween::Rewind(const TweenId& key, bool includeDelay) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [&](Tween* t) {
        t->Rewind(includeDelay);
        return true;
    });
}

int DOTween::RewindAll(bool includeDelay) {
    return ForEach(Collect([](Tween*) { return true; }), [&](Tween* t) {
        t->Rewind(includeDelay);
        return true;
    });
}

// Counts each match, whichever way it was toggled, so the result does not tell how many are now
// playing.
int DOTween::TogglePause(const TweenId& key) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [](Tween* t) {
        t->TogglePause();
        return true;
    });
}

int DOTween::Goto(const TweenId& key, float to, bool andPlay) {
    return ForEach(Collect([&](Tween* t) { return Matches(t, key); }), [&](Tween* t) {
        t->Goto(to, andPlay);
        return true;
    });
}

bool DOTween::IsTweening(const TweenId& key, bool alsoCheckIfIsPlaying) {
    for (Tween* t : TweenSystem::Get().tweens()) {
        if (!t->IsActive() || t->IsNested() || !Matches(t, key)) continue;
        // A completed tween is passed over only when it is set to kill itself. One kept for reuse
        // with auto-kill off still counts, unless the caller also asks for it to be playing.
        if (t->IsComplete() && t->autoKill()) continue;
        if (alsoCheckIfIsPlaying && !t->IsPlaying()) continue;
        return true;
    }
    return false;
}

// Looks at targets alone. A tween that merely uses the object as its id is found by TweensById or
// by the commands, not here.
std::vector<Tween*> DOTween::TweensByTarget(const Object* target, bool playingOnly) {
    if (!target) return {};
    const ObjectId id = target->id();
    return Collect([&](Tween* t) {
        const Object* o = t->target();
        return o && o->id() == id && (!playingOnly || t->IsPlaying());
    });
}

std::vector<Tween*> DOTween::TweensById(const TweenId& key, bool playingOnly) {
    if (key.empty()) return {};
    return Collect([&](Tween* t) {
        // Matches is not used here because for an object key it would also accept tweens that have
        // the object as their target.
        bool match = key.kind() == TweenId::Kind::Object
                         ? t->id().kind() == TweenId::Kind::Object && t->id().objectId() == key.objectId()
                         : t->id() == key;
        return match && (!playingOnly || t->IsPlaying());
    });
}

std::vector<Tween*> DOTween::PlayingTweens() {
    return Collect([](Tween* t) { return t->IsPlaying(); });
}

std::vector<Tween*> DOTween::PausedTweens() {
    // A tween that has completed and stopped but is kept alive is neither playing nor paused, so
    // it appears in neither list.
    return Collect([](Tween* t) { return !t->IsPlaying() && !t->IsComplete(); });
}

int DOTween::TotalPlayingTweens() {
    int n = 0;
    for (Tween* t : TweenSystem::Get().tweens())
        if (t->IsActive() && !t->IsNested() && t->IsPlaying()) ++n;
    return n;
}

// A sequence counts as one, however many tweens are nested in it.
int DOTween::TotalActiveTweens() {
    int n = 0;
    for (Tween* t : TweenSystem::Get().tweens())
        if (t->IsActive() && !t->IsNested()) ++n;
    return n;
}

void DOTween::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    TweenSystem::Get().Update(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}

void DOTween::SetTweensCapacity(int tweenersCapacity, int sequencesCapacity) {
    // Both capacities go into one reservation, with negatives taken as zero: (200, -5) reserves
    // 200. Without that, a negative sum would turn into a huge size_t in the cast below.
    int total = (tweenersCapacity > 0 ? tweenersCapacity : 0) + (sequencesCapacity > 0 ? sequencesCapacity : 0);
    TweenSystem::Get().Reserve(static_cast<size_t>(total));
}

void DOTween::Clear() { TweenSystem::Get().Reset(); }

}  // namespace engine
