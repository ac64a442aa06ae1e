/*
 * Scrolls a material's texture along its second axis, one step per changeUV call.
 */
#include "gameplay/world/UvAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

using namespace engine;

PR_REGISTER(UvAnimation) {
    type.Field("material", &UvAnimation::material);
    type.Field("offset", &UvAnimation::offset);
    type.Field("startOffset", &UvAnimation::startOffset);
    type.Method("changeUV", &UvAnimation::changeUV);
}

void UvAnimation::Start() { InvokeRepeating("changeUV", 0.1f, 1.0f); }

void UvAnimation::changeUV() {
    startOffset += offset;
    // With offset 0.25 from 0, the steps set 0.25, 0.5, 0.75 and 1; the next sum, 1.25, resets the
    // counter, and the step after sets 0.25.
    if (startOffset > 1) {
        startOffset = 0;
        return;
    }
    if (material) material->set_mainTextureOffset(Vector2(0, startOffset));
}
