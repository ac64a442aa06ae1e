#pragma once
// The renderer of headless runs and tests: gathers and counts every frame exactly as the GL
// renderer would draw it (RenderStats), without a GPU. CaptureFrame and ReadPixels give nothing;
// in-game captures (CaptureScreen, RenderCameras) get flat stand-in pictures.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    const char* name() const override { return "null"; }
    bool hasGpu() const override { return false; }
    std::shared_ptr<Texture> CaptureFrame() override { return nullptr; }
    bool ReadPixels(RenderTexture& target) override;

protected:
    void Draw(const FramePlan& plan, RenderStats& stats) override;
    bool DrawOffscreen(const FramePlan& plan, RenderTexture& target) override;
};

}  // namespace engine
