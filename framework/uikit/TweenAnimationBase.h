#pragma once
// What the small self-running value tweens share: one loop's length, a delay before the first
// loop, the ease, the loop count (-1 endless) and kind. They start themselves when the component
// starts, run on real time (so they keep moving while the game is frozen) and stop, without
// completing, on EndTween or when the component is destroyed.
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

class TweenAnimationBase : public engine::MonoBehaviour {
    PR_TYPE(TweenAnimationBase, engine::MonoBehaviour)
public:
    float duration = 1;
    float delay = 0;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;

    // Stops what runs on the item, snaps to the start value and tweens to the end value.
    virtual void StartTween() = 0;
    void EndTween();
    // The running tween, null when none runs.
    engine::Tween* tween() const { return tween_.get(); }

    void Start() override { StartTween(); }
    void OnDestroy() override { EndTween(); }

protected:
    // Applies the shared settings (loops, real time, ease, delay) and keeps the tween.
    void Run(engine::Tween* tween);

    engine::TweenHandle tween_;
};
