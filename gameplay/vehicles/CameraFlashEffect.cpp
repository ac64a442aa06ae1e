/*
 * A self-renewing timer: Awake hides the effects and schedules Pick, and each Pick schedules the
 * next one whether or not it flashed anything. One generator supplies both the delay and the
 * choice.
 */
#include "gameplay/vehicles/CameraFlashEffect.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/Tween.h"

using namespace engine;

PR_REGISTER(CameraFlashEffect) {
    type.Field("effects", &CameraFlashEffect::effects);
    type.Field("min", &CameraFlashEffect::min);
    type.Field("max", &CameraFlashEffect::max);
    type.Method("Pick", &CameraFlashEffect::Pick);
}

void CameraFlashEffect::Awake() {
    for (auto& e : effects)
        if (Transform* t = e.get()) t->set_localScale(Vector3::zero());
    ScheduleNext();
}

void CameraFlashEffect::ScheduleNext() {
    // Sorted because uniform_real_distribution requires a lower bound that does not exceed the
    // upper one.
    float lo = std::min(min, max), hi = std::max(min, max);
    Invoke("Pick", std::uniform_real_distribution<float>(lo, hi)(random_));
}

void CameraFlashEffect::Pick() {
    if (!effects.empty()) {
        Transform* e = effects[std::uniform_int_distribution<size_t>(0, effects.size() - 1)(random_)].get();
        if (e && !DOTween::IsTweening(e)) {
            e->set_localScale(Vector3::zero());
            if (Camera* main = Camera::main()) e->LookAt(main->transform());
            // With Yoyo each loop is one leg, so two loops rise to 9 and return to zero, 0.2 s in
            // all.
            DOScale(e, 9, 0.1f)->SetEase(Ease::InOutSine)->SetLoops(2, LoopType::Yoyo)->SetLink(this);
        }
    }
    ScheduleNext();
}
