#pragma once
// A scrolling texture: each frame, and besides every second from 0.1 s after start ("changeUV"),
// `startOffset` grows by `offset`; a sum above 1 wraps to 0 and leaves the texture as it was that
// step, any other sets the material's "_MainTex" offset to (0, startOffset).
#include <memory>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class Material;
}

class UvAnimation : public engine::MonoBehaviour {
    PR_TYPE(UvAnimation, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Material> material;
    float offset = 0.1f;
    float startOffset = 0;

    void Start() override;
    void Update() override { changeUV(); }
    void changeUV();
};
