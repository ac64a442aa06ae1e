#pragma once
// What one frame draws, gathered from the scene before any drawing: per camera, in drawing order,
// the visible meshes, sprites and particle systems, grouped into batches (one draw call each); the lights;
// the 2D overlays in sorting order; the fade colour. The null and GL renderers both draw from it,
// so they agree on what a frame holds. Pointers in it are valid for the frame only.
//
// Batching: opaque meshes are ordered by material and mesh (then front to back), and a run of
// draws of one mesh with one material is a single instanced draw, per-object colours included.
// Transparent ones keep their back-to-front order; only neighbours that could batch do.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

class DrawList2D;
class Material;
class MaterialPropertyBlock;
class MeshRenderer;
class Mesh;
class ParticleSystem;
class LensFlare;
class RenderTexture;

struct DrawItem {
    const Mesh* mesh = nullptr;  // null for a particle system
    int subMesh = 0;
    const Material* material = nullptr;  // never null (a stand-in replaces a missing one)
    const MaterialPropertyBlock* block = nullptr;  // per-object overrides, may be null
    Matrix4x4 model;
    const ParticleSystem* particles = nullptr;
    const LensFlare* flare = nullptr;  // a glow quad (mesh and particles null)
    const DrawList2D* canvas = nullptr;  // a world-space canvas's quads, in its plane (model places them)
    Bounds bounds;       // world space (particles: the system's)
    float distance = 0;  // from the camera to the item's bounds centre
    // Bit i: the pass's local light i reaches the bounds. Draws batch only with the same lights,
    // so the per-pixel loop runs over the lights an object can show and no others.
    uint32_t lights = 0;
    int sortingOrder = 0;
    int renderQueue = 2000;
};

struct DrawBatch {
    size_t first = 0;
    size_t count = 0;
};

struct LightInfo {
    LightType type = LightType::Directional;
    Vector3 position;
    Vector3 direction{0, 0, 1};  // where it shines
    Color color;                 // colour times intensity
    float range = 10;
    float cosHalfAngle = -1;     // spot cone; -1 for point lights
};

struct CameraPass {
    const Camera* camera = nullptr;
    Matrix4x4 view, projection;
    Vector3 position, forward, up, right;
    Rect viewport;                 // target pixels
    RenderTexture* target = nullptr;  // null: the screen
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color clearColor;
    // A Skybox camera with a sky material draws a sky from clearColor (the horizon) up to
    // skyZenith behind everything.
    bool sky = false;
    Color skyZenith;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;  // meshes and particle systems, back to front
    // Runs of the lists above drawn by one call each: [first, first + count).
    std::vector<DrawBatch> opaqueBatches, transparentBatches;
    std::vector<LightInfo> directionalLights, localLights;
    int culled = 0;
};

struct OverlaySubmission {
    const DrawList2D* list = nullptr;
    int sortingOrder = 0;
};

// A canvas placed in the world: its quads in the canvas's own plane (x, y; z = 0) and the canvas's
// transform, drawn among the transparent meshes of every camera that sees its layer.
struct WorldCanvasSubmission {
    const DrawList2D* list = nullptr;
    Matrix4x4 model;
    int layer = 0;
    int sortingOrder = 0;
};

struct FramePlan {
    Vector2 screenSize;
    std::vector<CameraPass> passes;
    std::vector<OverlaySubmission> overlays;  // in drawing order
    // This frame's world-space canvases; set before gathering (the passes draw them).
    std::vector<WorldCanvasSubmission> worldCanvases;
    Color fadeColor = Color::clear();
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 300;
    // The renderers drawn by at least one pass, each once, in gathering order (what the
    // became-visible and became-invisible messages are worked out from).
    std::vector<MeshRenderer*> visibleRenderers;

    // Gathers the scene's cameras, renderers, particle systems and lights.
    void GatherScene();
    // The same for the given cameras only, in the given order, with no overlays or fade (an
    // off-screen render of a camera list).
    void GatherCameras(const std::vector<Camera*>& cameras);

    static constexpr size_t kMaxBatch = 512;
    // Whether two draws can share one instanced call (the same mesh, sub-mesh, material and local
    // lights, and no per-object override other than "_Color").
    static bool CanBatch(const DrawItem& a, const DrawItem& b);
    // The local lights (of the first eight) that reach `bounds`: a light lights nothing beyond its
    // range (its fade is zero there).
    static uint32_t LightsReaching(const std::vector<LightInfo>& lights, const Bounds& bounds);
};

}  // namespace engine
