#include "engine/render/NullRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"

namespace engine {

bool NullRenderer::ReadPixels(RenderTexture&) { return false; }

void NullRenderer::Draw(const FramePlan& plan, RenderStats&) {
    // The counting is shared (CountPlan); what is left is the state a GPU pass would change.
    for (const CameraPass& pass : plan.passes)
        if (pass.target) pass.target->MarkRendered(Time::frameCount());
}

bool NullRenderer::DrawOffscreen(const FramePlan& plan, RenderTexture& target) {
    for (const CameraPass& pass : plan.passes)
        if (pass.target) pass.target->MarkRendered(Time::frameCount());
    PaintStandIn(plan, &target, target);
    return true;
}

}  // namespace engine
