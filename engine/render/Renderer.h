#pragma once
// The renderer: draws each frame in the Render phase: the cameras (those with a target texture
// first, then by depth), then the UI's 2D overlays in sorting order, then the full-screen fade
// colour above everything. Two implementations: NullRenderer (headless: the same bookkeeping, no
// GPU) and GLRenderer (OpenGL 3.3). One renderer is installed at a time.
//
//   engine::Renderer::Install(std::make_unique<engine::NullRenderer>());   // tests, headless
//   engine::Renderer::SubmitOverlay(&canvasDrawList, canvas.sortingOrder); // UI, every frame
//   engine::Renderer::SetFadeColor(Color(0, 0, 0, 0.5f));                  // fades
//
// Overlays are submitted each frame (UI phase) and drawn that frame only; a list submitted twice
// in a frame is drawn once, with the last sorting order. SubmitOverlay and SetFadeColor work with
// or without an installed renderer (they only record).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/FramePlan.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class DrawList2D;
class MeshRenderer;
class RenderTexture;
class Texture;

class Renderer {
public:
    virtual ~Renderer();

    // Installs `renderer` (replacing the current one) and its Render-phase hook. Engine::Shutdown
    // clears hooks: install again after it.
    static Renderer* Install(std::unique_ptr<Renderer> renderer);
    static void Uninstall();
    static Renderer* current();

    static void SubmitOverlay(const DrawList2D* list, int sortingOrder);
    // A canvas placed in the world: `list` holds its quads in the canvas's plane, `model` is its
    // transform. Drawn this frame by every camera whose culling mask holds `layer`, depth-tested
    // among the transparent meshes. A list submitted twice in a frame is drawn once.
    static void SubmitWorldCanvas(const DrawList2D* list, const Matrix4x4& model, int layer, int sortingOrder);
    // A list that is going away before the frame is drawn (overlay or world canvas).
    static void WithdrawOverlay(const DrawList2D* list);
    static void SetFadeColor(const Color& color);
    static Color fadeColor();

    // One frame: gathers the scene and overlays, draws, records the stats. The hook calls it.
    void RenderFrame();
    const RenderStats& stats() const { return stats_; }
    // The plan of the last frame (what it drew).
    const FramePlan& lastPlan() const { return plan_; }
    // Frames drawn since installation.
    int framesRendered() const { return framesRendered_; }

    virtual const char* name() const = 0;
    virtual bool hasGpu() const = 0;
    // The last finished frame at virtual-screen size, or null (no GPU, or no frame yet).
    virtual std::shared_ptr<Texture> CaptureFrame() = 0;
    // Copies what cameras drew into `target` to its CPU pixels; false without a GPU.
    virtual bool ReadPixels(RenderTexture& target) = 0;
    // Writes CaptureFrame() as a PNG file; false (with a log line) when there is none or the write fails.
    bool SaveScreenshot(const std::string& file);

    // The finished frame for in-game captures (call it in an end-of-frame wait): CaptureFrame(),
    // or, without a GPU, a stand-in picture of the virtual screen's size (each screen camera's
    // clear colour over its viewport, black elsewhere), so headless runs capture pictures too.
    // Opaque, bottom row first; null only before the first frame on a GPU.
    std::shared_ptr<Texture> CaptureScreen();
    // Renders `cameras`, in list order, into `target` at once (later ones over earlier ones, as
    // their clear settings allow), with no UI overlays or fade, and reads the pixels back into
    // `target`. Each camera draws into the target for this call only; afterwards it draws to the
    // screen (no target texture). Without a GPU the target gets the stand-in of CaptureScreen.
    // False when nothing could be drawn (no camera, an empty target, a broken GL context).
    bool RenderCameras(const std::vector<Camera*>& cameras, const std::shared_ptr<RenderTexture>& target);

protected:
    Renderer() = default;
    virtual void Draw(const FramePlan& plan, RenderStats& stats) = 0;
    // Draws only the camera passes of `plan` (all into off-screen targets) and reads `target`
    // back; the last frame stays what CaptureFrame gives.
    virtual bool DrawOffscreen(const FramePlan& plan, RenderTexture& target) = 0;
    // Paints the stand-in picture of `plan`'s passes that draw into `target` (null: the screen)
    // into `pixels` of width x height.
    static void PaintStandIn(const FramePlan& plan, const RenderTexture* target, Texture& pixels);
    // Counts what the plan holds into `stats` (the bookkeeping every renderer shares).
    static void CountPlan(const FramePlan& plan, RenderStats& stats);

private:
    // This frame's world canvas submissions whose lists still exist.
    static std::vector<WorldCanvasSubmission> PendingWorldCanvases();
    // Sends the became-visible / became-invisible messages of the frame just drawn.
    void UpdateVisibility();

    FramePlan plan_;
    std::vector<Handle<MeshRenderer>> visible_;  // the renderers drawn last frame
    uint64_t visibilityMark_ = 0;
    RenderStats stats_;
    int framesRendered_ = 0;
};

}  // namespace engine
