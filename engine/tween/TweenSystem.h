#pragma once
// Owns every tween. Tweens come from per-kind pools and go back to them once killed; their memory
// is never freed while the program runs, so a stale pointer can never reach freed memory (a
// TweenHandle also notices the reuse). Updates walk flat lists and allocate nothing per frame.
//
// Install() adds the frame hooks: normal tweens in the tween phase (game time by
// Time::deltaTime(), real time by Time::unscaledDeltaTime()), late tweens at the start of the UI
// phase (after LateUpdate), fixed tweens in each fixed step. Tests call it in SetUp, after the
// engine reset.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/UpdateType.h"

namespace engine {

class TweenSystem {
public:
    static TweenSystem& Get();

    // Adds the frame hooks (replacing earlier ones) and starts afresh: tweens from before die
    // silently and the library's defaults are restored.
    static void Install();
    static void Uninstall();

    // Every tween dies silently; defaults restored; the shake randomness restarts from its seed.
    void Reset();
    // One update of the tweens of `type`. Tweens created meanwhile wait for the next update.
    void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);

    // A fresh tween of kind T, active and playing, in the update list.
    template <class T>
    T* Spawn();

    // Top-level tweens in creation order (dead ones may linger until the next update).
    const std::vector<Tween*>& tweens() const { return tweens_; }
    // Tween objects ever made (the pools' size).
    size_t allocatedCount() const { return storage_.size(); }
    void Reserve(size_t count);

    // Deterministic randomness for shakes: the same run shakes the same way.
    float RandomRange(float min, float max);

private:
    friend class Tween;
    friend class Sequence;
    TweenSystem() = default;
    void Activate(Tween* tween, std::vector<Tween*>* pool);
    void Compact();
    void Recycle(Tween* tween);
    void MarkDirty() { dirty_ = true; }
    void DeferCallback(Tween* tween, int slot, TweenCallback callback);
    void ApplyDeferredCallbacks(Tween* tween, int slot);

    struct DeferredCallback {
        Tween* tween;
        uint64_t serial;
        int slot;
        TweenCallback callback;
    };
    std::vector<std::unique_ptr<Tween>> storage_;
    std::vector<Tween*> tweens_;
    std::vector<Tween*> recycleScratch_;
    std::vector<DeferredCallback> deferred_;
    std::vector<int> hookIds_;
    uint64_t nextSerial_ = 1;
    uint64_t random_ = 0;
    bool busy_ = false;  // updating or recycling
    bool dirty_ = false;
};

template <class T>
T* TweenSystem::Spawn() {
    static std::vector<Tween*> pool;  // free tweens of this kind
    T* tween;
    if (!pool.empty()) {
        tween = static_cast<T*>(pool.back());
        pool.pop_back();
    } else {
        tween = new T();
        storage_.emplace_back(tween);
    }
    Activate(tween, &pool);
    return tween;
}

}  // namespace engine
