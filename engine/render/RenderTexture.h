#pragma once
// A texture that cameras draw into (mini-map, screenshots). Its pixels live on the GPU; the CPU
// copy (GetPixels32) is filled only by Renderer::ReadPixels. Without a GPU it keeps its size and
// nothing else. Catalogue assets are JSON: {"width": 256, "height": 256, "depth": 24}.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);
    // Bits of depth buffer: 0 (none), 16 or 24.
    int depth() const { return depth_; }

    // Frame index of the last time a camera drew into it (-1 never).
    int renderedFrame() const { return renderedFrame_; }
    void MarkRendered(int frame) { renderedFrame_ = frame; }

    static std::shared_ptr<RenderTexture> LoadAsset(const std::string& path);

private:
    int depth_;
    int renderedFrame_ = -1;
};

}  // namespace engine
