// A busy frame: 600 meshes (a quarter transparent), a mini-map camera drawing into a texture,
// eight lights, four particle systems, a UI of 900 quads and the fade. Measured: the render pass
// with the null renderer (what headless runs pay), the scene gathering alone (the baseline every
// renderer pays), and the whole frame with the GL renderer when a display can be opened.
// Counters: draw calls, triangles and the render pass's own CPU time per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Owns what the frames refer to by raw pointer: the quads are added with pointers into textures,
// and the UI hook captures this and submits the addresses of canvases. The object must therefore
// stay in place, and canvases must not be resized, as long as frames run. The benchmarks shut the
// engine down before it goes out of scope.
struct BusyScene {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<DrawList2D> canvases = std::vector<DrawList2D>(3);
    std::shared_ptr<RenderTexture> miniMap = std::make_shared<RenderTexture>(256, 256);

    // Expects Reset() to have run first, and is meant to be called once per scene, since a second
    // call would add another set of objects, quads and a second hook.
    void Build() {
        auto* camGo = GameObject::Create("Main Camera");
        camGo->set_tag("MainCamera");
        camGo->AddComponent<Camera>()->farClipPlane = 300;
        camGo->transform()->set_position(Vector3(0, 12, -30));
        camGo->transform()->LookAt(Vector3(0, 0, 20));
        auto* mapGo = GameObject::Create("MiniMap Camera");
        auto* map = mapGo->AddComponent<Camera>();
        map->orthographic = true;
        map->orthographicSize = 60;
        map->targetTexture = miniMap;
        map->cullingMask = 1;  // the ground layer only
        mapGo->transform()->set_position(Vector3(0, 100, 20));
        mapGo->transform()->set_eulerAngles(Vector3(90, 0, 0));

        auto sunGo = GameObject::Create("Sun");
        sunGo->AddComponent<Light>();
        sunGo->transform()->set_eulerAngles(Vector3(50, -30, 0));
        // Seven lamps, from x = -30 to x = 30 in steps of 10, make eight lights with the sun.
        for (int i = 0; i < 7; ++i) {
            auto* l = GameObject::Create("Lamp")->AddComponent<Light>();
            l->type = LightType::Point;
            l->range = 15;
            l->transform()->set_position(Vector3(i * 10.0f - 30, 4, 20));
        }

        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 12; ++i) {
            // Materials 3, 7 and 11 of the twelve are transparent, with alpha 0.5 to match.
            auto m = std::make_shared<Material>(Shader::Find(i % 4 == 3 ? "Transparent/Diffuse" : "Standard"));
            m->set_color(Color(i / 12.0f, 0.6f, 1 - i / 12.0f, i % 4 == 3 ? 0.5f : 1));
            materials.push_back(m);
        }
        for (int i = 0; i < 600; ++i) {
            auto* go = PrimitiveMeshes::CreatePrimitive(static_cast<PrimitiveType>(i % 4 == 0 ? 3 : i % 6));
            // A grid of 30 columns by 20 rows: x runs from -45 to 42 and z from 0 to 76.
            go->transform()->set_position(Vector3((i % 30) * 3.0f - 45, 0.5f, (i / 30) * 4.0f));
            // Twelve is a multiple of four, so mesh i is transparent exactly when i % 4 is 3: 150
            // of the 600.
            go->GetComponent<MeshRenderer>()->set_sharedMaterial(materials[i % materials.size()]);
            // Every third mesh, 200 in all, is on layer 0, the one layer in the mini-map camera's
            // mask. Changing this split changes how much the second camera draws.
            if (i % 3 == 0) go->set_layer(0);
            else go->set_layer(2);
        }
        for (int i = 0; i < 4; ++i) {
            auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
            // With a rate of zero the particles come from the single Emit call, 4 x 150 = 600 in
            // all, which keeps the load even from frame to frame.
            ps->emissionRate = 0;
            ps->startLifetime = 100;
            ps->Emit(150);
            ps->Pause();
            ps->transform()->set_position(Vector3(i * 15.0f - 20, 1, 10));
        }

        for (int i = 0; i < 6; ++i) textures.push_back(Texture::Solid(64, 64, Color(i / 6.0f, 1, 1, 1)));
        const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The texture changes every 75 quads, so each canvas has four runs. Canvas 0 uses textures
        // 0 to 3, canvas 1 uses 1 to 4 and canvas 2 uses 2 to 5.
        for (int c = 0; c < 3; ++c)
            for (int q = 0; q < 300; ++q) {
                // Thirty quads to a row, 40 apart and 30 wide. The last one, q = 299, starts at x
                // = 1160, y = 360, plus 10 per canvas, so all fit in the 1280 x 720 screen.
                float x = static_cast<float>((q % 30) * 40), y = static_cast<float>((q / 30) * 40 + c * 10);
                const Vector2 corners[4] = {{x, y}, {x, y + 30}, {x + 30, y + 30}, {x + 30, y}};
                // The clip applies to the second half of each canvas. Columns 16 to 29 start at x
                // = 640 or beyond, so their quads lie wholly outside it.
                if (q == 150) canvases[c].PushClip(Rect(0, 0, 640, 720));
                // Runs of one texture, as atlased widgets and text give.
                canvases[c].AddQuad(textures[(q / 75 + c) % textures.size()].get(), corners, uv,
                                    Color32(255, 255, 255, 200));
            }
        // The quads are built once, but the lists are handed over again in every frame's UI phase.
        Engine::Get().AddHook(FramePhase::UI, [this] {
            for (size_t c = 0; c < canvases.size(); ++c) Renderer::SubmitOverlay(&canvases[c], static_cast<int>(c));
        });
        Renderer::SetFadeColor(Color(0, 0, 0, 0.1f));
    }
};

// Each benchmark starts here, so none inherits objects or hooks from the one before. The virtual
// size matches the area the UI quads are laid out for.
void Reset() {
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
    Resources::SetRoots({});
    Screen::SetVirtualSize(1280, 720);
}

// Takes the figures of a single frame. Callers that average the CPU time overwrite renderCpuMs
// afterwards, so their assignment must follow this call.
void Report(benchmark::State& state, const RenderStats& s) {
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["renderCpuMs"] = s.cpuMilliseconds;
}

}  // namespace

static void BM_BusyFrameNullRenderer(benchmark::State& state) {
    Reset();
    Renderer* r = Renderer::Install(std::make_unique<NullRenderer>());
    BusyScene scene;
    scene.Build();
    // One frame runs untimed, so first-frame work stays out of the figures.
    Engine::Get().RunFrame();
    double cpu = 0;
    for (auto _ : state) {
        Engine::Get().RunFrame();
        // The stats are read after each frame and summed here, since the mean over all iterations
        // is steadier than the last frame's value.
        cpu += r->stats().cpuMilliseconds;
    }
    Report(state, r->stats());
    state.counters["renderCpuMs"] = cpu / static_cast<double>(state.iterations());
    // The last use of r comes before this, as the pointer is not to be used once the renderer is
    // uninstalled.
    Renderer::Uninstall();
    Engine::Get().Shutdown();
}
BENCHMARK(BM_BusyFrameNullRenderer)->Unit(benchmark::kMillisecond);

// The baseline: gathering and sorting the same scene, which every renderer does first.
static void BM_BusyFrameGatherOnly(benchmark::State& state) {
    Reset();
    BusyScene scene;
    scene.Build();
    Engine::Get().RunFrame();
    // One plan serves all iterations, so constructing and destroying it is not timed.
    FramePlan plan;
    for (auto _ : state) {
        // No frame runs inside this loop, so each iteration gathers the same unchanged scene.
        plan.GatherScene();
        benchmark::DoNotOptimize(plan.passes.data());
    }
    Engine::Get().Shutdown();
}
BENCHMARK(BM_BusyFrameGatherOnly)->Unit(benchmark::kMillisecond);

static void BM_BusyFrameGLRenderer(benchmark::State& state) {
    Reset();
    DisplayOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    // With vsync on, the wait for the display's refresh could hide the cost of the frame.
    o.vsync = false;
    // Without a display the benchmark is reported as skipped, after undoing the start and the
    // Reset(), so the others still run.
    if (!Display::Start(o)) {
        Display::Stop();
        Engine::Get().Shutdown();
        state.SkipWithError("no OpenGL 3.3 display");
        return;
    }
    BusyScene scene;
    scene.Build();
    for (int i = 0; i < 3; ++i) Engine::Get().RunFrame();  // uploads done
    double cpu = 0;
    for (auto _ : state) {
        Engine::Get().RunFrame();
        // The renderer is not installed by hand here, so it is looked up through current(), and
        // all reads must come before Display::Stop().
        cpu += Renderer::current()->stats().cpuMilliseconds;
    }
    Report(state, Renderer::current()->stats());
    state.counters["renderCpuMs"] = cpu / static_cast<double>(state.iterations());
    Display::Stop();
    Engine::Get().Shutdown();
}
// Wall-clock time is used because time spent waiting for the graphics driver does not show up in
// this thread's CPU time.
BENCHMARK(BM_BusyFrameGLRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
