/*
 * Both methods kill a bar's running tween before starting a new one, so repeated calls in either
 * order do not pile up tweens on it.
 */
#include "gameplay/vehicles/CarInsideRadio.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweenShortcuts.h"

using namespace engine;

PR_REGISTER(CarInsideRadio) {
    type.Field("bars", &CarInsideRadio::bars);
    type.Method("StartPlay", &CarInsideRadio::StartPlay);
    type.Method("StopPlay", &CarInsideRadio::StopPlay);
}

void CarInsideRadio::StartPlay() {
    for (const Handle<RectTransform>& handle : bars) {
        RectTransform* bar = handle.get();
        if (!bar) continue;
        DOTween::Kill(bar);
        bar->set_sizeDelta(Vector2(kBarWidth, static_cast<float>(Random::Range(0, 30))));
        // The lowest peak, 50, lies above the highest start, 29, so each bar moves; separate peaks
        // and durations keep the bars out of step.
        const float peak = static_cast<float>(Random::Range(50, 113));
        DOSizeDelta(bar, Vector2(kBarWidth, peak), Random::Range(0.3f, 0.5f))
            ->SetLoops(-1, LoopType::Yoyo)
            ->SetEase(Ease::InOutSine);
    }
}

void CarInsideRadio::StopPlay() {
    for (const Handle<RectTransform>& handle : bars) {
        RectTransform* bar = handle.get();
        if (!bar) continue;
        DOTween::Kill(bar);
        // Starts from the height at which the bouncing was cut off, so the bar sinks without a
        // jump.
        DOSizeDelta(bar, Vector2(kBarWidth, 0), 0.5f);
    }
}
