#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Nested tweens are placed by
// Append (at the current end), Join (with the last thing added), Insert (at a time) and Prepend
// (everything else moves later); their own delay and loops count in their length (endless loops
// play once). Nested tweens read their start values when the sequence reaches them, run their
// own callbacks, and are driven by the sequence only: controls on them are ignored. A sequence
// is fixed once it has started; it is killed, paused and found as one tween (by its own target
// and id, not those of its nested tweens).
//
// Callbacks placed in the timeline run when the play head passes them, forwards or backwards.
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence* Append(Tween* tween);
    Sequence* Prepend(Tween* tween);
    Sequence* Join(Tween* tween);
    Sequence* Insert(float atPosition, Tween* tween);
    Sequence* AppendInterval(float interval);
    Sequence* PrependInterval(float interval);
    Sequence* AppendCallback(TweenCallback callback);
    Sequence* PrependCallback(TweenCallback callback);
    Sequence* InsertCallback(float atPosition, TweenCallback callback);

    // The chainable settings of Tween, returning the sequence.
    Sequence* SetDelay(float d) { Tween::SetDelay(d); return this; }
    Sequence* SetLoops(int loops) { Tween::SetLoops(loops); return this; }
    Sequence* SetLoops(int loops, LoopType type) { Tween::SetLoops(loops, type); return this; }
    Sequence* SetEase(Ease ease) { Tween::SetEase(ease); return this; }
    Sequence* SetEase(Ease ease, float overshoot) { Tween::SetEase(ease, overshoot); return this; }
    Sequence* SetEase(Ease ease, float amplitude, float period) { Tween::SetEase(ease, amplitude, period); return this; }
    Sequence* SetEase(const AnimationCurve& curve) { Tween::SetEase(curve); return this; }
    Sequence* SetEase(EaseFunction ease) { Tween::SetEase(std::move(ease)); return this; }
    Sequence* SetUpdate(bool isIndependentUpdate) { Tween::SetUpdate(isIndependentUpdate); return this; }
    Sequence* SetUpdate(UpdateType type, bool isIndependentUpdate = false) {
        Tween::SetUpdate(type, isIndependentUpdate);
        return this;
    }
    Sequence* SetId(const TweenId& id) { Tween::SetId(id); return this; }
    Sequence* SetTarget(Object* target) { Tween::SetTarget(target); return this; }
    Sequence* SetLink(Object* owner) { Tween::SetLink(owner); return this; }
    Sequence* SetAutoKill(bool autoKill = true) { Tween::SetAutoKill(autoKill); return this; }
    Sequence* SetRecyclable(bool recyclable = true) { Tween::SetRecyclable(recyclable); return this; }
    Sequence* OnStart(TweenCallback c) { Tween::OnStart(std::move(c)); return this; }
    Sequence* OnPlay(TweenCallback c) { Tween::OnPlay(std::move(c)); return this; }
    Sequence* OnPause(TweenCallback c) { Tween::OnPause(std::move(c)); return this; }
    Sequence* OnRewind(TweenCallback c) { Tween::OnRewind(std::move(c)); return this; }
    Sequence* OnUpdate(TweenCallback c) { Tween::OnUpdate(std::move(c)); return this; }
    Sequence* OnStepComplete(TweenCallback c) { Tween::OnStepComplete(std::move(c)); return this; }
    Sequence* OnComplete(TweenCallback c) { Tween::OnComplete(std::move(c)); return this; }
    Sequence* OnKill(TweenCallback c) { Tween::OnKill(std::move(c)); return this; }

protected:
    bool Startup() override;
    void Apply(int previousLoops, float previousPosition, MoveMode mode) override;
    void ClearValues() override;
    void MarkDead() override;
    void RecycleChildren() override;
    bool IsSequence() const override { return true; }

private:
    friend class TweenSystem;
    Sequence() = default;

    struct Item {
        Tween* tween = nullptr;  // nullptr: a callback
        TweenCallback callback;
        float start = 0;
        float end = 0;
    };
    bool CanAdd(const char* what) const;
    bool Adopt(Tween* tween, const char* what);
    void Shift(float by);
    void AddTween(Tween* tween, float at);
    float TimelineAt(int loopIndex, float position);
    bool MoveTimeline(float from, float to, MoveMode mode);
    bool MoveNested(Item& item, float at, bool forward, MoveMode mode);
    bool Teleport(float at);
    bool FireItem(Item& item);

    std::vector<Item> items_;
    float lastInsertTime_ = 0;
    bool fresh_ = true;  // the next forward move also runs callbacks at its starting point
};

}  // namespace engine
