/*
 * Builds one endless sequence of three colour tweens, 0.9 s per cycle; without a MeshRenderer on
 * the object nothing starts.
 */
#include "gameplay/world/ColorDoor.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"

using namespace engine;

PR_REGISTER(ColorDoor) {}

void ColorDoor::Start() {
    auto* r = GetComponent<MeshRenderer>();
    if (!r) return;
    std::shared_ptr<Material> m = r->material();
    // Both lambdas hold the shared material by value, because the tweens go on calling them after
    // Start has returned.
    auto get = [m] { return m->color(); };
    auto set = [m](Color c) { m->set_color(c); };
    const Color steps[] = {Color(0.5f, 0, 0, 0.5f), Color(0, 0.5f, 0, 0.5f), Color(0.5f, 0.46078432f, 0.007843138f, 0.5f)};
    Sequence* s = DOTween::Sequence();
    for (const Color& c : steps) s->Append(DOTween::To(get, set, c, 0.3f)->SetEase(Ease::Linear));
    s->SetLoops(-1, LoopType::Restart)->SetTarget(this);
}
