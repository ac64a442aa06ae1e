/*
 * Records the items' resting scales at start; each shake then drops them to half of that and
 * springs them back, the second item first and the others kStagger later.
 */
#include "meta/levelmap/UnlockAnimate.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/Tween.h"

PR_REGISTER(UnlockAnimate) {
    type.Field("list", &UnlockAnimate::list);
    type.Method("shake", &UnlockAnimate::shake);
}

void UnlockAnimate::Start() {
    // An absent or empty slot counts as scale 1, so a short list needs no special case.
    auto scale = [this](size_t i) { return i < list.size() && list[i].get() ? list[i]->localScale() : engine::Vector3(1, 1, 1); };
    s1 = scale(0);
    s2 = scale(1);
    if (list.size() >= 3) s3 = scale(2);
}

void UnlockAnimate::Pop(size_t index, const engine::Vector3& scale, float delay) {
    if (index >= list.size()) return;
    engine::Handle<engine::Transform> item = list[index];
    // The delayed run holds a handle, so an item destroyed meanwhile is skipped.
    auto run = [item, scale] {
        engine::Transform* t = item.get();
        if (!t) return;
        // Working from the recorded scale, not the current one, keeps repeated shakes from
        // shrinking the item: 0.8 restarts at 0.4 and ends at 0.8.
        t->set_localScale(scale * 0.5f);
        engine::DOScale(t, scale, kSpringTime)->SetEase(engine::Ease::OutElastic)->SetLink(t);
    };
    if (delay <= 0) run();
    else engine::DOVirtual::DelayedCall(delay, run, false)->SetLink(this);
}

void UnlockAnimate::shake() {
    Pop(1, s2, 0);
    Pop(0, s1, kStagger);
    if (list.size() > 2) Pop(2, s3, kStagger);
}
