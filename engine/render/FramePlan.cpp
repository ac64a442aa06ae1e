/*
 * Turns the scene into one pass per camera: what it sees, in drawing order, with the lights that
 * apply and the runs that can be drawn together. Drawables and lights are gathered once in world
 * space, then culled, sorted and batched for each camera in turn. The local lights must be chosen
 * before the items are built, since an item's light mask refers to positions in that pass's list,
 * and batches are made last because they index the sorted items. World canvases are read from
 * worldCanvases, which has to be filled beforehand. The plan holds plain pointers to meshes,
 * materials and canvas lists, so these must outlive its use.
 */
#include "engine/render/FramePlan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// One drawable, whatever its kind. Exactly one of renderer, sprite, particles, flare and canvas is
// set, and the camera loop branches on which. The model matrix keeps its default for particles and
// flares.
struct Candidate {
    MeshRenderer* renderer = nullptr;
    const ParticleSystem* particles = nullptr;
    const LensFlare* flare = nullptr;
    const DrawList2D* canvas = nullptr;
    int sortingOrder = 0;
    SpriteRenderer* sprite = nullptr;
    const Mesh* mesh = nullptr;
    Matrix4x4 model;
    Bounds bounds;
    int layer = 0;
    bool seen = false;  // drawn by some pass
};

// Not normalised, so a value computed from it is a scaled distance; Visible() needs just the sign.
struct Plane {
    float a, b, c, d;
};

// The six planes of the view volume of clip = projection * view (inside: a x + b y + c z + d >= 0).
void FrustumPlanes(const Matrix4x4& clip, Plane out[6]) {
    // A clip point is inside when -w <= x <= w, and likewise for y and z. The left side, x + w >=
    // 0, is row 3 plus row 0 applied to the world point, hence the sums and differences of rows.
    Vector4 r0 = clip.GetRow(0), r1 = clip.GetRow(1), r2 = clip.GetRow(2), r3 = clip.GetRow(3);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) out[i] = {planes[i].x, planes[i].y, planes[i].z, planes[i].w};
}

bool Visible(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        // s places the box centre against the plane and r is the box's reach along the plane's
        // normal. For the plane x >= 0, a box centred at x = -2 with extent 1 gives -2 + 1 < 0 and
        // is culled; with extent 3 it is kept.
        float s = p.a * b.center.x + p.b * b.center.y + p.c * b.center.z + p.d;
        float r = std::fabs(p.a) * b.extents.x + std::fabs(p.b) * b.extents.y + std::fabs(p.c) * b.extents.z;
        if (s + r < 0) return false;
    }
    // A box outside near a corner of the volume can still pass, as each plane is tested alone.
    // That costs a needless draw but loses nothing visible.
    return true;
}

const Material* MissingMaterial() {
    // Made on the first call and shared from then on, so the plain pointer stays good after the
    // function returns.
    static const std::shared_ptr<Material> m = Material::Placeholder();
    return m.get();
}

// Particles without a material are soft round dots.
const Material* DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = [] {
        constexpr int kSize = 32;
        auto dot = std::make_shared<Texture>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres are mapped to -1..1: column 0 of 32 gives 0.5 / 32 * 2 - 1 =
                // -0.96875.
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                // Falls from 1 at the middle to 0 at the circle's edge; the corners lie beyond it
                // and are clamped to clear.
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // The smoothing curve flattens both ends, so neither the middle nor the rim shows
                // a crease. Halfway out, a = 0.5 gives 0.25 * 2 = 0.5.
                dot->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        auto material = std::make_shared<Material>(Shader::Find("Particles/Standard Unlit"));
        material->set_mainTexture(dot);
        return material;
    }();
    return m.get();
}

// Flares are soft round glows added onto what is behind them.
const Material* DefaultFlareMaterial() {
    static const std::shared_ptr<Material> m = [] {
        // Changing the shader on a copy leaves the particle material as it was.
        auto material = std::make_shared<Material>(*DefaultParticleMaterial());
        material->set_shader(Shader::Find("Particles/Additive"));
        return material;
    }();
    return m.get();
}

// World canvases blend by alpha like the particles (their colours and textures are in the vertices).
const Material* WorldCanvasMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(Shader::Find("Particles/Standard Unlit"));
    return m.get();
}

// The canvas's quads in the world: the box around its vertices through its transform.
bool CanvasBounds(const WorldCanvasSubmission& w, Bounds& out) {
    const auto& vertices = w.list->vertices();
    if (vertices.empty()) return false;
    // The box starts at the first vertex, not at zero, or a canvas drawn away from its origin
    // would get a box stretched back to it. The quads are flat, so z is 0 until the transform.
    Vector3 lo(vertices[0].position.x, vertices[0].position.y, 0), hi = lo;
    for (const UIVertex& v : vertices) {
        lo = Vector3::Min(lo, Vector3(v.position.x, v.position.y, 0));
        hi = Vector3::Max(hi, Vector3(v.position.x, v.position.y, 0));
    }
    Bounds local;
    local.SetMinMax(lo, hi);
    out = local.Transformed(w.model);
    return true;
}

// The strongest channel counts, so a pure red light ranks level with a white one of the same
// intensity.
float Brightness(const Light& l) { return l.intensity * l.color.maxColorComponent(); }

// True when the block overrides nothing, or nothing but "_Color". The colour count must be 1 if
// "_Color" is present and 0 if not, so a second colour, or any other colour alone, fails.
bool OnlyColour(const MaterialPropertyBlock* block) {
    return !block || (block->floats().empty() && block->vectors().empty() && block->textures().empty() &&
                      block->colors().size() == (block->HasColor("_Color") ? 1u : 0u));
}

// Joins neighbours only and never reorders, so the sorted drawing order holds. Items A A B A give
// the batches {0, 2}, {2, 1} and {3, 1}.
void MakeBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out) {
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!out.empty()) {
            DrawBatch& last = out.back();
            // Comparing with the first item of the run is enough, because the shared state is
            // tested for equality.
            if (last.count < FramePlan::kMaxBatch && FramePlan::CanBatch(items[last.first], items[i])) {
                ++last.count;
                continue;
            }
        }
        out.push_back({i, 1});
    }
}

}  // namespace

// The model matrix and the "_Color" override are not compared, so items in one batch may differ in
// both and whoever draws it must take them from each item. Light masks are comparable only within
// one pass.
bool FramePlan::CanBatch(const DrawItem& a, const DrawItem& b) {
    return !a.particles && !b.particles && !a.flare && !b.flare && !a.canvas && !b.canvas && a.mesh == b.mesh && a.subMesh == b.subMesh &&
           a.material == b.material && a.lights == b.lights && OnlyColour(a.block) && OnlyColour(b.block);
}

// Bit i of the result stands for lights[i]; lights past the eighth are ignored. A spot light
// counts by its range alone, so a box outside its cone can still have the bit set.
uint32_t FramePlan::LightsReaching(const std::vector<LightInfo>& lights, const Bounds& bounds) {
    uint32_t mask = 0;
    const Vector3 lo = bounds.center - bounds.extents, hi = bounds.center + bounds.extents;
    for (size_t i = 0; i < lights.size() && i < 8; ++i) {
        const LightInfo& l = lights[i];
        const Vector3 p = l.position;
        // The gap between the light and the box along x, or 0 when the light lies between its
        // sides. For a box from 0 to 2 and a light at 5 it is 3: a range of 4 reaches it, a range
        // of exactly 3 does not.
        const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
        const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
        const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
        if (dx * dx + dy * dy + dz * dz < l.range * l.range) mask |= 1u << i;
    }
    return mask;
}

void FramePlan::GatherScene() {
    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras drawing into textures go first, so screen cameras can show what they drew.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        // Cameras of equal depth keep the order they were enabled in, since the sort is stable.
        return a->depth < b->depth;
    });
    GatherCameras(cameras);
}

// Draws in the order given, without sorting. The previous passes and visible renderers are dropped
// first, and the frame's settings are filled in even when there is no camera.
void FramePlan::GatherCameras(const std::vector<Camera*>& cameras) {
    passes.clear();
    visibleRenderers.clear();
    screenSize = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    ambient = RenderSettings::ambientLight;
    fog = RenderSettings::fog;
    fogColor = RenderSettings::fogColor;
    fogStart = RenderSettings::fogStartDistance;
    // Keeps a gap between the fog distances when they are equal or swapped, so the fog's slope has
    // no zero divisor.
    fogEnd = std::max(RenderSettings::fogEndDistance, fogStart + 1e-3f);

    if (cameras.empty()) return;

    // The order of gathering matters: the later sorts are stable, so items that tie are drawn in
    // this order.
    std::vector<Candidate> candidates;
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Candidate c;
        c.renderer = r;
        c.mesh = mesh;
        c.model = r->transform()->localToWorldMatrix();
        c.bounds = mesh->bounds().Transformed(c.model);
        c.layer = r->gameObject()->layer();
        candidates.push_back(c);
    }
    for (SpriteRenderer* r : SpriteRenderer::allRenderers()) {
        const Mesh* mesh = r->mesh();
        if (!mesh || r->color.a <= 0) continue;  // a fully clear sprite draws nothing
        Candidate c;
        c.sprite = r;
        c.mesh = mesh;
        c.model = r->transform()->localToWorldMatrix();
        c.bounds = mesh->bounds().Transformed(c.model);
        c.layer = r->gameObject()->layer();
        candidates.push_back(c);
    }
    for (ParticleSystem* ps : ParticleSystem::allSystems()) {
        if (ps->particleCount() == 0) continue;
        Candidate c;
        c.particles = ps;
        // Used without a transform, unlike mesh bounds, so these have to be in world space
        // already.
        c.bounds = ps->bounds();
        c.layer = ps->gameObject()->layer();
        candidates.push_back(c);
    }
    for (LensFlare* f : LensFlare::allFlares()) {
        if (f->shownBrightness() <= 0) continue;  // dark: nothing to draw
        Candidate c;
        c.flare = f;
        const float half = f->shownSize() * 0.5f;
        c.bounds = Bounds(f->position(), Vector3(half, half, half) * 2);
        c.layer = f->gameObject()->layer();
        candidates.push_back(c);
    }

    for (const WorldCanvasSubmission& w : worldCanvases) {
        Candidate c;
        // The test also fills in the bounds, and a canvas with no vertices is dropped here.
        if (!w.list || !CanvasBounds(w, c.bounds)) continue;
        c.canvas = w.list;
        c.model = w.model;
        c.layer = w.layer;
        c.sortingOrder = w.sortingOrder;
        candidates.push_back(c);
    }

    // Kept apart because the directional lights are picked once for all cameras, while the local
    // ones are picked anew for each view.
    std::vector<LightInfo> directional, local;
    std::vector<float> directionalBrightness;
    for (Light* l : Light::allLights()) {
        if (l->intensity <= 0) continue;
        LightInfo info;
        info.type = l->type;
        info.position = l->transform()->position();
        info.direction = l->transform()->forward();
        // Intensity is folded into the colour, so a light with colour 0.5 and intensity 2 is
        // stored as 1.
        info.color = l->color * l->intensity;
        info.range = std::max(l->range, 1e-3f);
        if (l->type == LightType::Directional) {
            directional.push_back(info);
            // Runs parallel to directional: entry i of both is the same light, so the two must be
            // pushed together.
            directionalBrightness.push_back(Brightness(*l));
        } else {
            // The angle spans the whole cone, hence the half: 60 degrees gives cos(30°), about
            // 0.866. The clamp keeps the cone from closing or opening flat.
            if (l->type == LightType::Spot) info.cosHalfAngle = std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
            local.push_back(info);
        }
    }
    // Projectors shine as spot lights.
    for (Projector* p : Projector::allProjectors()) {
        // The far plane serves as the light's range and the field of view as its full cone angle.
        // These compete with ordinary lights for the local places.
        const Color c = p->LightColor();
        if (p->intensity <= 0 || c.maxColorComponent() <= 0) continue;
        LightInfo info;
        info.type = LightType::Spot;
        info.position = p->transform()->position();
        info.direction = p->transform()->forward();
        info.color = c;
        info.range = std::max(p->farClipPlane, 1e-3f);
        info.cosHalfAngle = std::cos(std::clamp(p->fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
        local.push_back(info);
    }
    // The brightest directional lights win.
    std::vector<size_t> order(directional.size());
    // Indices are sorted instead of lights, to keep each light paired with its brightness.
    // Brightness 0.5, 2, 1 gives the order 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return directionalBrightness[a] > directionalBrightness[b]; });
    std::vector<LightInfo> chosenDirectional;
    for (size_t i = 0; i < order.size() && static_cast<int>(i) < Light::kMaxDirectional; ++i)
        chosenDirectional.push_back(directional[order[i]]);

    for (Camera* cam : cameras) {
        if (!cam) continue;
        CameraPass pass;
        pass.camera = cam;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        const Transform* t = cam->transform();
        pass.position = t->position();
        pass.forward = t->forward();
        pass.up = t->up();
        pass.right = t->right();
        pass.viewport = cam->pixelRect();
        pass.target = cam->targetTexture.get();
        pass.clearFlags = cam->clearFlags;
        // With a skybox the horizon colour is the clear colour, even when no skybox is set; the
        // zenith then equals it, so the background is plain.
        pass.clearColor = cam->clearFlags == CameraClearFlags::Skybox ? RenderSettings::SkyHorizonColor() : cam->backgroundColor;
        pass.sky = cam->clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox != nullptr;
        pass.skyZenith = pass.sky ? RenderSettings::SkyZenithColor() : pass.clearColor;
        if (pass.viewport.width <= 0 || pass.viewport.height <= 0) continue;
        pass.directionalLights = chosenDirectional;
        // A copy for each camera, as the sort and cut below depend on where it stands.
        pass.localLights = local;
        // The nearest local lights (by the edge of their reach) light this view.
        std::stable_sort(pass.localLights.begin(), pass.localLights.end(), [&](const LightInfo& a, const LightInfo& b) {
            // Ranks by how near the lit region comes, not the lamp. A light 30 away with range 25
            // scores 5 and beats one 10 away with range 2, which scores 8.
            return Vector3::Distance(a.position, pass.position) - a.range <
                   Vector3::Distance(b.position, pass.position) - b.range;
        });
        if (static_cast<int>(pass.localLights.size()) > Light::kMaxLocal) pass.localLights.resize(Light::kMaxLocal);

        Plane planes[6];
        // Projection times view yields planes in world space, where the candidates' bounds are, so
        // no box needs transforming.
        FrustumPlanes(pass.projection * pass.view, planes);
        for (Candidate& c : candidates) {
            // Layer 3 tests bit 8 of the mask. The mask is made unsigned so that layer 31 works
            // like the rest.
            if (!(static_cast<uint32_t>(cam->cullingMask) & (1u << c.layer)) || !Visible(planes, c.bounds)) {
                ++pass.culled;
                continue;
            }
            float cullDistance = cam->layerCullDistances[c.layer & 31];
            float distance = Vector3::Distance(pass.position, c.bounds.center);
            // Measured to the centre of the bounds, so a large object can vanish while its near
            // side is still within the limit.
            if (cullDistance > 0 && distance > cullDistance) {
                ++pass.culled;
                continue;
            }
            DrawItem item;
            item.model = c.model;
            item.bounds = c.bounds;
            item.distance = distance;
            if (c.flare) {
                item.flare = c.flare;
                item.material = DefaultFlareMaterial();
                // Lifts a material with a lower queue to 3000 and leaves a higher one alone, so
                // the glow is not sorted ahead of items queued below 3000.
                item.renderQueue = std::max(3000, item.material->renderQueue());
                pass.transparent.push_back(item);
                continue;
            }
            if (c.canvas) {
                item.canvas = c.canvas;
                item.sortingOrder = c.sortingOrder;
                item.material = WorldCanvasMaterial();
                item.renderQueue = std::max(3000, item.material->renderQueue());
                pass.transparent.push_back(item);
                continue;
            }
            if (c.particles) {
                item.particles = c.particles;
                // Systems with no material of their own fall back to the soft dot.
                item.material = c.particles->material ? c.particles->material.get() : DefaultParticleMaterial();
                item.renderQueue = std::max(3000, item.material->renderQueue());
                pass.transparent.push_back(item);
                continue;
            }
            // The flag outlives the pass, so a renderer seen by several cameras is listed once.
            if (c.renderer && !c.seen) {  // sprites carry no mesh renderer to tell
                c.seen = true;
                visibleRenderers.push_back(c.renderer);
            }
            item.mesh = c.mesh;
            // Needs the list already sorted and cut, since the bits are positions in it.
            item.lights = LightsReaching(pass.localLights, c.bounds);
            if (c.sprite) {
                item.sortingOrder = c.sprite->sortingOrder;
                item.block = &c.sprite->propertyBlock();
                item.material = c.sprite->drawMaterial();
                item.renderQueue = item.material->renderQueue();
                // Sprites always join the transparent list, whatever their material says, and keep
                // the material's own queue.
                pass.transparent.push_back(item);
                continue;
            }
            item.sortingOrder = c.renderer->sortingOrder;
            const auto& block = c.renderer->propertyBlock();
            item.block = block.isEmpty() ? nullptr : &block;
            const auto& materials = c.renderer->sharedMaterials();
            const int subMeshes = c.mesh->subMeshCount();
            // A renderer with no materials still gets one round, so it shows up with the
            // placeholder instead of disappearing.
            const size_t count = std::max<size_t>(1, materials.size());
            for (size_t i = 0; i < count; ++i) {
                item.material = i < materials.size() && materials[i] ? materials[i].get() : MissingMaterial();
                // Surplus materials draw the last submesh again: two submeshes with three
                // materials give 0, 1, 1. Submeshes beyond the number of materials are not drawn.
                item.subMesh = std::min(static_cast<int>(i), subMeshes - 1);
                item.renderQueue = item.material->renderQueue();
                if (c.mesh->GetTriangles(item.subMesh).empty()) continue;
                (item.material->IsTransparent() ? pass.transparent : pass.opaque).push_back(item);
            }
        }
        // By queue; opaque then by material, mesh and lights (runs batch), then front to back (less
        // overdraw); transparent in sorting order, then back to front.
        std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
            // Serials instead of addresses give the same order on every run. Grouping by material
            // comes before distance because it is what lets neighbours batch.
            if (a.material != b.material) return a.material->serial() < b.material->serial();
            if (a.mesh != b.mesh) return a.mesh->serial() < b.mesh->serial();
            if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
            // The mask's numeric order means nothing; it just brings equal masks together.
            if (a.lights != b.lights) return a.lights < b.lights;
            return a.distance < b.distance;
        });
        std::stable_sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            // Farther items come first so nearer ones blend over them. Batches form here only
            // where neighbours happen to match.
            return a.distance > b.distance;
        });
        // Batches store positions in the sorted lists, so the lists must not be reordered
        // afterwards.
        MakeBatches(pass.opaque, pass.opaqueBatches);
        MakeBatches(pass.transparent, pass.transparentBatches);
        passes.push_back(std::move(pass));
    }
}

}  // namespace engine
