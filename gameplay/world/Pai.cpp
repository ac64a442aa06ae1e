/*
 * Starts one endless tween on the material colour, alpha included.
 */
#include "gameplay/world/Pai.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/DOTween.h"

using namespace engine;

PR_REGISTER(Pai) {}

void Pai::Start() {
    auto* r = GetComponent<MeshRenderer>();
    if (!r) return;
    std::shared_ptr<Material> m = r->material();
    // Both lambdas hold the material by shared pointer, so it stays alive as long as they do.
    DOTween::To([m] { return m->color(); }, [m](Color c) { m->set_color(c); }, Color(0.5f, 0.5f, 0.5f, 0.5f), 0.8f)
        ->SetLoops(-1, LoopType::Yoyo)
        ->SetEase(Ease::InOutSine)
        ->SetTarget(this);
}
