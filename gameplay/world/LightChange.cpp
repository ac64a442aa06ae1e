/*
 * Cycles the light's colour endlessly from its own through red and green to blue in 1.5 seconds,
 * then back the same way.
 */
#include "gameplay/world/LightChange.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"

using namespace engine;

PR_REGISTER(LightChange) {}

void LightChange::Start() {
    Light* light = GetComponent<Light>();
    if (!light) return;
    // The endless tween may outlive the light, so the lambdas hold a handle and test it.
    Handle<Light> h(light);
    auto get = [h] { return h ? h->color : Color::white(); };
    auto set = [h](Color c) {
        if (h) h->color = c;
    };
    Sequence* s = DOTween::Sequence();
    s->Append(DOTween::To(get, set, Color(1, 0, 0, 1), 0.5f));
    s->Append(DOTween::To(get, set, Color(0, 1, 0, 1), 0.5f));
    s->Append(DOTween::To(get, set, Color(0, 0, 1, 1), 0.5f));
    s->SetLoops(-1, LoopType::Yoyo)->SetTarget(light);
}
