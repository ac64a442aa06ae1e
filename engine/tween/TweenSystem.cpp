/*
 * Advances top-level tweens from three frame hooks and returns dead ones to their pools in a
 * separate pass. Update() walks the list without removing anything, then Compact() drops dead and
 * sequenced entries and hands the dead ones to Recycle(). busy_ and detail::tweenCallDepth guard
 * both passes, so game code that calls back in can neither start a nested update nor shrink the
 * list being walked.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

namespace engine {

namespace {
// Must not be zero: the xorshift steps would keep a zero state at zero for ever.
constexpr uint64_t kRandomSeed = 0x9E3779B97F4A7C15ull;
}  // namespace

TweenSystem& TweenSystem::Get() {
    static TweenSystem* system = new TweenSystem();  // never destroyed: tween memory outlives every pointer
    return *system;
}

void TweenSystem::Install() {
    TweenSystem& s = Get();
    // Without this a second Install() would leave two sets of hooks, and tweens would advance
    // twice a frame.
    Uninstall();
    s.Reset();
    Engine& e = Engine::Get();
    s.hookIds_.push_back(e.AddHook(FramePhase::Tweens, [] {
        Get().Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime());
    }));
    // Late tweens run before the UI lays out.
    s.hookIds_.push_back(e.AddHook(FramePhase::UI, [] {
        Get().Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime());
    }, -1000000));
    s.hookIds_.push_back(e.AddHook(FramePhase::PhysicsStep, [] {
        Get().Update(UpdateType::Fixed, Time::fixedDeltaTime(), Time::fixedDeltaTime());
    }, -1000000));
}

void TweenSystem::Uninstall() {
    TweenSystem& s = Get();
    for (int id : s.hookIds_) Engine::Get().RemoveHook(id);
    s.hookIds_.clear();
}

void TweenSystem::Reserve(size_t count) {
    tweens_.reserve(count);
    recycleScratch_.reserve(count);
}

float TweenSystem::RandomRange(float min, float max) {
    // xorshift64*
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    uint64_t r = random_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so unit stays below 1 (at most 16777215 / 16777216).
    // With min -1, max 1 and unit 0.5 the result is 0.
    float unit = static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
    return min + (max - min) * unit;
}

void TweenSystem::Activate(Tween* tween, std::vector<Tween*>* pool) {
    tween->pool_ = pool;
    // Serials start at 1 and are not reused, so a handle from the object's earlier life no longer
    // matches.
    tween->serial_ = nextSerial_++;
    tween->SpawnDefaults(tween->IsSequence());
    tweens_.push_back(tween);
}

void TweenSystem::Reset() {
    DOTween::RestoreDefaults();
    random_ = kRandomSeed;
    if (busy_ || detail::tweenCallDepth > 0) {
        // Game code of a tween is running: kill now, recycle at the next update.
        for (size_t i = 0; i < tweens_.size(); ++i)
            if (tweens_[i]->active_ && !tweens_[i]->isSequenced_) tweens_[i]->Die();
        return;
    }
    busy_ = true;
    std::vector<Tween*> old;
    old.swap(tweens_);
    for (Tween* t : old)
        if (!t->isSequenced_) Recycle(t);  // nested tweens go with their sequence
    deferred_.clear();
    dirty_ = false;
    busy_ = false;
}

void TweenSystem::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    if (busy_ || detail::tweenCallDepth > 0) return;  // never from inside a tween's own call
    busy_ = true;
    const float globalScale = DOTween::timeScale;
    const size_t count = tweens_.size();  // tweens created during the update wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i];
        if (!t->active_ || t->isSequenced_ || t->updateType_ != type) continue;
        // Checked before isPlaying_, so paused tweens die with their owners too.
        if (!t->OwnersAlive()) {
            t->Die();
            continue;
        }
        if (!t->isPlaying_) continue;
        // The factors multiply: 0.02 s at global scale 0.5 and tween scale 2 advances 0.02 s.
        const float dt = (t->isIndependentUpdate_ ? unscaledDeltaTime : deltaTime) * globalScale * t->timeScale_;
        t->Advance(dt);
        if (t->active_ && t->isComplete_ && t->autoKill_) t->Kill(false);
    }
    busy_ = false;
    if (dirty_) Compact();
}

void TweenSystem::Compact() {
    if (busy_ || detail::tweenCallDepth > 0) return;
    busy_ = true;
    dirty_ = false;
    recycleScratch_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i];
        // Tested before active_, so a dead nested tween isn't recycled here and again through its
        // sequence.
        if (t->isSequenced_) continue;  // its sequence owns it now
        if (!t->active_) {
            recycleScratch_.push_back(t);
            continue;
        }
        // Keeps creation order: live A, dead B, live C becomes A, C with kept = 2.
        tweens_[kept++] = t;
    }
    tweens_.resize(kept);
    // Recycling destroys the tweens' callbacks; their destructors may make or kill tweens, which
    // only appends to the lists.
    std::vector<Tween*> batch;
    batch.swap(recycleScratch_);
    for (Tween* t : batch) Recycle(t);
    batch.clear();
    // Hands the emptied buffer back so its capacity serves the next pass.
    recycleScratch_.swap(batch);
    busy_ = false;
}

void TweenSystem::Recycle(Tween* tween) {
    tween->RecycleChildren();
    if (!deferred_.empty())
        std::erase_if(deferred_, [tween](const DeferredCallback& d) { return d.tween == tween; });
    std::vector<Tween*>* pool = tween->pool_;
    // Cleared first, so handles already read null if ResetState() runs game code.
    tween->serial_ = 0;
    tween->ResetState();
    // Last, so a Spawn() during the reset cannot pick up a half-cleared tween.
    if (pool) pool->push_back(tween);
}

void TweenSystem::DeferCallback(Tween* tween, int slot, TweenCallback callback) {
    deferred_.push_back({tween, tween->serial_, slot, std::move(callback)});
}

// Applies matching entries in the order they were deferred, so the latest wins; entries from an
// earlier life of the tween are dropped.
void TweenSystem::ApplyDeferredCallbacks(Tween* tween, int slot) {
    for (size_t i = 0; i < deferred_.size();) {
        if (deferred_[i].tween != tween || deferred_[i].slot != slot) {
            ++i;
            continue;
        }
        TweenCallback callback = std::move(deferred_[i].callback);
        bool current = deferred_[i].serial == tween->serial_ && tween->active_;
        deferred_.erase(deferred_.begin() + static_cast<std::ptrdiff_t>(i));
        // Assigning destroys the replaced callback, whose destructor may defer more: restart.
        if (current) tween->callbacks_[slot] = std::move(callback);
        i = 0;
    }
}

}  // namespace engine
