#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The list is borrowed, not owned: the pointer may be followed only while `alive` has not expired.
struct PendingOverlay {
    const DrawList2D* list;
    std::weak_ptr<const void> alive;  // the list still exists
    int sortingOrder;
    int frame;
};

struct PendingWorldCanvas {
    WorldCanvasSubmission submission;
    std::weak_ptr<const void> alive;
    int frame;
};

struct RendererState {
    std::unique_ptr<Renderer> current;
    int hookId = -1;
    std::vector<PendingOverlay> overlays;
    std::vector<PendingWorldCanvas> worldCanvases;
    Color fade = Color::clear();
};

// Allocated once and never deleted, so the state stays usable while other static objects are being
// destroyed.
RendererState& State() {
    static RendererState* s = new RendererState();
    return *s;
}

}  // namespace

Renderer::~Renderer() = default;

Renderer* Renderer::Install(std::unique_ptr<Renderer> renderer) {
    RendererState& s = State();
    // The old hook goes before the new one is added; otherwise two hooks would each draw the
    // current renderer and every frame would be rendered twice.
    if (s.hookId >= 0) Engine::Get().RemoveHook(s.hookId);
    s.current = std::move(renderer);
    s.hookId = -1;
    s.overlays.clear();
    s.worldCanvases.clear();
    if (s.current)
        s.hookId = Engine::Get().AddHook(FramePhase::Render, [] {
            // The renderer is looked up at call time rather than captured, so the hook holds no
            // pointer to one that was replaced.
            if (Renderer* r = current()) r->RenderFrame();
        });
    return s.current.get();
}

void Renderer::Uninstall() { Install(nullptr); }

Renderer* Renderer::current() { return State().current.get(); }

void Renderer::SubmitOverlay(const DrawList2D* list, int sortingOrder) {
    if (!list) return;
    auto& pending = State().overlays;
    const int frame = Time::frameCount();
    // Submissions of frames that were never drawn are stale (no renderer, or it was skipped).
    std::erase_if(pending, [frame](const PendingOverlay& p) { return p.frame != frame; });
    // A repeated list keeps its first place in the queue and takes only the new sorting order.
    // That place still matters, because equal orders are drawn in queue order.
    for (auto& p : pending)
        if (p.list == list) {
            p.sortingOrder = sortingOrder;
            return;
        }
    pending.push_back({list, list->liveness(), sortingOrder, frame});
}

void Renderer::SubmitWorldCanvas(const DrawList2D* list, const Matrix4x4& model, int layer, int sortingOrder) {
    if (!list) return;
    auto& pending = State().worldCanvases;
    const int frame = Time::frameCount();
    std::erase_if(pending, [frame](const PendingWorldCanvas& p) { return p.frame != frame; });
    for (auto& p : pending)
        if (p.submission.list == list) {
            // The newest transform, layer and order all win; the liveness token and frame stamp
            // stay valid because the list and the frame are the same.
            p.submission = {list, model, layer, sortingOrder};
            return;
        }
    pending.push_back({{list, model, layer, sortingOrder}, list->liveness(), frame});
}

// Removes the list from both queues, since the caller need not say how it was submitted.
void Renderer::WithdrawOverlay(const DrawList2D* list) {
    std::erase_if(State().overlays, [list](const PendingOverlay& p) { return p.list == list; });
    std::erase_if(State().worldCanvases, [list](const PendingWorldCanvas& p) { return p.submission.list == list; });
}

std::vector<WorldCanvasSubmission> Renderer::PendingWorldCanvases() {
    std::vector<WorldCanvasSubmission> out;
    const int frame = Time::frameCount();
    for (const auto& p : State().worldCanvases)
        if (p.frame == frame && !p.alive.expired()) out.push_back(p.submission);
    return out;
}

// Unlike submissions, the fade carries no frame stamp: it stays in force over later frames, and
// over a change of renderer, until it is set again.
void Renderer::SetFadeColor(const Color& color) { State().fade = color; }
Color Renderer::fadeColor() { return State().fade; }

void Renderer::RenderFrame() {
    auto begin = std::chrono::steady_clock::now();
    RendererState& s = State();
    const int frame = Time::frameCount();

    plan_.worldCanvases = PendingWorldCanvases();
    s.worldCanvases.clear();
    plan_.GatherScene();
    plan_.overlays.clear();
    std::vector<PendingOverlay> pending;
    // Only this frame's submissions of lists that still exist (a list may go between its
    // submission and the draw, or a submission may be left over from an earlier engine run).
    for (const auto& p : s.overlays)
        if (p.frame == frame && !p.alive.expired()) pending.push_back(p);
    // The sort must be stable so that overlays with equal sorting orders keep their submission
    // order: orders 5, 0, 5 draw as the second, the first, then the third.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingOverlay& a, const PendingOverlay& b) { return a.sortingOrder < b.sortingOrder; });
    for (const auto& p : pending) plan_.overlays.push_back({p.list, p.sortingOrder});
    s.overlays.clear();
    plan_.fadeColor = s.fade;

    RenderStats stats;
    stats.frame = frame;
    // Counting comes before drawing, so Draw receives the filled-in numbers and can add its own,
    // and stats_ is replaced only once the frame is complete.
    CountPlan(plan_, stats);
    Draw(plan_, stats);
    ++framesRendered_;
    stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    stats_ = stats;
    // Runs after the time is taken, so the message receivers' work is not counted as render time.
    UpdateVisibility();
}

// Compares this frame's visible renderers with the last frame's by stamping each with a fresh
// mark. One that was visible but still carries an older mark has dropped out: after marks 7 and 8,
// a renderer left at 7 is hidden. The visible_ flag changes as the lists are built, so a renderer
// listed twice gets one message.
void Renderer::UpdateVisibility() {
    const uint64_t mark = ++visibilityMark_;
    std::vector<Handle<MeshRenderer>> now, shown, hidden;
    now.reserve(plan_.visibleRenderers.size());
    for (MeshRenderer* r : plan_.visibleRenderers) {
        r->visibleMark_ = mark;
        now.emplace_back(r);
        if (!r->visible_) {
            r->visible_ = true;
            shown.emplace_back(r);
        }
    }
    for (const Handle<MeshRenderer>& h : visible_) {
        // A renderer destroyed since the last frame gives null here and is simply dropped, without
        // a message.
        MeshRenderer* r = h.get();
        if (r && r->visible_ && r->visibleMark_ != mark) {
            r->visible_ = false;
            hidden.push_back(h);
        }
    }
    // The new set is stored before any message goes out, so the state is already consistent when
    // receivers run.
    visible_ = std::move(now);
    // Receivers may destroy things: only handles are held from here on.
    for (const auto& h : hidden)
        if (MeshRenderer* r = h.get()) r->SendMessage("OnBecameInvisible", {}, SendMessageOptions::DontRequireReceiver);
    for (const auto& h : shown)
        if (MeshRenderer* r = h.get()) r->SendMessage("OnBecameVisible", {}, SendMessageOptions::DontRequireReceiver);
}

// Adds to the counters without resetting them, so it expects freshly initialised stats. Totals are
// per camera: a mesh seen by two cameras counts twice.
void Renderer::CountPlan(const FramePlan& plan, RenderStats& stats) {
    for (const CameraPass& pass : plan.passes) {
        ++stats.cameras;
        stats.renderersCulled += pass.culled;
        stats.drawCalls += static_cast<int>(pass.opaqueBatches.size() + pass.transparentBatches.size());
        for (const auto* list : {&pass.opaque, &pass.transparent})
            for (const DrawItem& item : *list) {
                if (item.particles) {
                    ++stats.particleSystems;
                    stats.particles += item.particles->particleCount();
                    stats.triangles += 2 * item.particles->particleCount();
                } else if (item.flare) {
                    stats.triangles += 2;  // one glow quad
                } else if (item.canvas) {
                    // One call per command of the canvas (its batch counted one already).
                    int commands = 0;
                    for (const DrawCommand2D& c : item.canvas->commands()) {
                        if (c.indexCount == 0) continue;
                        ++commands;
                        stats.triangles += static_cast<int>(c.indexCount / 3);
                    }
                    // The canvas's batch was already counted as one call above, so 3 non-empty
                    // commands add 2 more and make 3 in total.
                    stats.drawCalls += commands - 1;
                    ++stats.worldCanvases;
                } else {
                    ++stats.meshDraws;
                    stats.triangles += static_cast<int>(item.mesh->GetTriangles(item.subMesh).size() / 3);
                }
            }
    }
    for (const OverlaySubmission& o : plan.overlays) {
        bool any = false;
        for (const DrawCommand2D& c : o.list->commands()) {
            if (c.indexCount == 0) continue;
            any = true;
            ++stats.overlayCommands;
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(c.indexCount / 3);
        }
        // A list whose commands are all empty draws nothing and is not counted as an overlay.
        if (any) ++stats.overlays;
    }
    if (plan.fadeColor.a > 0) {
        stats.fadeDrawn = true;
        ++stats.drawCalls;
        stats.triangles += 2;
    }
}

bool Renderer::SaveScreenshot(const std::string& file) {
    auto frame = CaptureFrame();
    if (!frame) {
        Log::Warning("No frame to save as a screenshot: " + file);
        return false;
    }
    std::vector<uint8_t> png = frame->EncodeToPNG();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (png.empty() || !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        Log::Error("The screenshot could not be written: " + file);
        return false;
    }
    // Buffered bytes may reach the disk only on closing, so the stream is tested again afterwards
    // to catch a late failure such as a full disk.
    out.close();
    if (!out) {
        Log::Error("The screenshot could not be written: " + file);
        return false;
    }
    Log::Info("Screenshot saved: " + file);
    return true;
}

std::shared_ptr<Texture> Renderer::CaptureScreen() {
    if (hasGpu()) return CaptureFrame();
    auto t = std::make_shared<Texture>(static_cast<int>(plan_.screenSize.x), static_cast<int>(plan_.screenSize.y));
    // Before the first frame plan_ has not been gathered, so the size comes from Screen and the
    // picture is plain black.
    if (framesRendered_ == 0) t = std::make_shared<Texture>(Screen::width(), Screen::height());
    PaintStandIn(plan_, nullptr, *t);
    t->Apply();
    return t;
}

bool Renderer::RenderCameras(const std::vector<Camera*>& cameras, const std::shared_ptr<RenderTexture>& target) {
    if (!target || target->width() == 0 || target->height() == 0) return false;
    std::vector<Camera*> list;
    for (Camera* c : cameras)
        if (c) list.push_back(c);
    if (list.empty()) return false;
    // The target is set before gathering because each pass carries its own target, and it is
    // cleared again before drawing, which works from the plan.
    for (Camera* c : list) c->targetTexture = target;
    // A local plan leaves plan_, the stats and the visibility state of the last real frame
    // untouched.
    FramePlan plan;
    plan.GatherCameras(list);
    for (Camera* c : list) c->targetTexture = nullptr;
    return DrawOffscreen(plan, *target);
}

void Renderer::PaintStandIn(const FramePlan& plan, const RenderTexture* target, Texture& pixels) {
    const int w = pixels.width(), h = pixels.height();
    auto& px = pixels.MutablePixels();
    std::fill(px.begin(), px.end(), Color32(0, 0, 0, 255));
    for (const CameraPass& pass : plan.passes) {
        if (pass.target != target) continue;
        // Passes with other clear flags leave the pixels of earlier passes alone, as there is no
        // colour to paint.
        if (pass.clearFlags != CameraClearFlags::Skybox && pass.clearFlags != CameraClearFlags::SolidColor) continue;
        Color32 c = static_cast<Color32>(pass.clearColor);
        c.a = 255;
        // Rounding outward covers partly touched pixels: a viewport from 10.4 to 20.2 paints
        // columns 10 to 20. Clamping keeps the loops inside the image, and a viewport wholly
        // outside it gives an empty range.
        const int x0 = std::clamp(static_cast<int>(std::floor(pass.viewport.x)), 0, w);
        const int y0 = std::clamp(static_cast<int>(std::floor(pass.viewport.y)), 0, h);
        const int x1 = std::clamp(static_cast<int>(std::ceil(pass.viewport.xMax())), 0, w);
        const int y1 = std::clamp(static_cast<int>(std::ceil(pass.viewport.yMax())), 0, h);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) px[static_cast<size_t>(y) * w + x] = c;
    }
}

}  // namespace engine
