#pragma once
// The OpenGL 3.3 core renderer (through libepoxy). Construct it with the window's context
// current. It draws each frame into an off-screen picture of the virtual screen's size; Present
// scales that picture, letterboxed, into the window, and CaptureFrame reads it back (so a
// screenshot is the virtual screen, whatever the window's size).
//   Meshes: one lit program (ambient, up to 2 directional and 8 point or spot lights, vertex
//   colours, "_MainTex" with offset and scale, "_EmissionColor", linear fog) and its unlit variant.
//   Each batch of the frame plan (a run of one mesh with one material) is one instanced call,
//   lit only by the local lights whose range reaches the batch's bounds. Opaque meshes draw
//   depth first (a depth-only program, not counted in the stats), then colour, so each pixel runs
//   the lit shader about once.
//   Transparent meshes and particles (camera-facing quads) after the opaque ones, back to front.
//   Overlays: one draw call per DrawList2D command, scissored to its clip.
//   Present clears only the letterbox bars and copies the picture unfiltered at its own size.
//   PR_GL_PROFILE=N logs, every N frames, each pass's GPU time, fragments per pixel and draws.
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    // False when the context could not build the programs (the renderer then draws nothing).
    bool ok() const;

    const char* name() const override { return "gl"; }
    bool hasGpu() const override { return true; }
    std::shared_ptr<Texture> CaptureFrame() override;
    bool ReadPixels(RenderTexture& target) override;

    // Draws the last frame into the default framebuffer of `drawableWidth` x `drawableHeight`
    // pixels, letterboxed, black bars.
    void Present(int drawableWidth, int drawableHeight);

protected:
    void Draw(const FramePlan& plan, RenderStats& stats) override;
    bool DrawOffscreen(const FramePlan& plan, RenderTexture& target) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
