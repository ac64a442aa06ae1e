#pragma once
// What the last frame drew. The null renderer counts what a GPU renderer would draw, call for
// call, so headless runs report the same numbers as windowed ones.
namespace engine {

struct RenderStats {
    int frame = -1;            // Time::frameCount() of the frame
    int cameras = 0;           // camera passes drawn
    int drawCalls = 0;         // every draw call: mesh batches, particle systems, overlay commands, fade
    int triangles = 0;
    int meshDraws = 0;         // meshes drawn (one per material of a visible renderer; batched into fewer calls)
    int renderersCulled = 0;   // renderers outside a camera's view or layer mask (counted per camera)
    int particleSystems = 0;   // particle system draws
    int particles = 0;
    int overlays = 0;          // overlay draw lists drawn
    int overlayCommands = 0;   // their draw calls
    int worldCanvases = 0;     // world-space canvas draws (per camera)
    bool fadeDrawn = false;
    int textureUploads = 0;    // GPU renderers: textures sent to the GPU this frame
    int meshUploads = 0;
    double cpuMilliseconds = 0;  // time spent in the render pass (not the window's present and swap)
};

}  // namespace engine
