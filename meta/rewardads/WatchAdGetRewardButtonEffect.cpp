/*
 * Animates a button's scale from two factors: nowValue, the breathing, and the press, switched
 * through clickDir by the pointer handlers. Step moves the scale toward their product first and
 * then advances nowValue for the next frame.
 */
#include "meta/rewardads/WatchAdGetRewardButtonEffect.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

using namespace engine;

PR_REGISTER(WatchAdGetRewardButtonEffect) {
    type.Field("clickEffect", &WatchAdGetRewardButtonEffect::clickEffect);
    type.Field("IsAnimate", &WatchAdGetRewardButtonEffect::IsAnimate);
    type.Field("animteValue", &WatchAdGetRewardButtonEffect::animteValue);
    type.Field("clickvalue", &WatchAdGetRewardButtonEffect::clickvalue);
}

void WatchAdGetRewardButtonEffect::OnPointerDown(PointerEventData&) {
    if (clickEffect) clickDir = 1;
}

void WatchAdGetRewardButtonEffect::OnPointerUp(PointerEventData&) {
    if (clickEffect) clickDir = 0;
}

void WatchAdGetRewardButtonEffect::Update() { Step(Time::deltaTime()); }

void WatchAdGetRewardButtonEffect::Step(float t) {
    // Pressed at the default peak this is 1.1 * (1 + 0.1 * 1) = 1.21.
    const float s = nowValue * (1 + clickvalue * clickDir);
    Transform* tr = transform();
    tr->set_localScale(Vector3::MoveTowards(tr->localScale(), Vector3(s, s, s), t));
    if (IsAnimate) {
        nowValue += t * nowDir * 0.2f;
        // The direction follows the bound that was crossed instead of flipping, so an overshoot
        // that lasts two frames still turns back.
        if (nowValue > 1 + animteValue || nowValue < 1) nowDir = nowValue < 1 ? 1.0f : -1.0f;
    }
}
