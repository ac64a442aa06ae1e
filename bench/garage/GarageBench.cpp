// The garage scene: its activation (the records split into pages, sixteen stand models, three
// carousels filled) beside the activation of the small title scene "Cover"; a frame while the
// vehicle carousel scrolls, or is dragged by a finger, beside a still frame of the same scene; and
// the canvas pass alone (layout, events, draw lists) while the carousel scrolls beside the same
// pass on the still garage. The garage's activation is also measured without its level map (the
// same scene with the map's canvas left out), the map's share of the start. Goal: the garage canvas's layout and events stay under 1 ms a frame
// headless while a carousel scrolls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "nlohmann/json.hpp"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/UISystem.h"
#include "meta/garage/Garage.h"

using namespace engine;

namespace {

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
    std::vector<std::filesystem::path> roots;
    std::stringstream ss(PR_DEFAULT_ASSETS);
    std::string part;
    while (std::getline(ss, part, ':'))
        if (!part.empty()) roots.emplace_back(part);
    // The garage without its level map, as a scene of its own in a root searched first.
    const auto extra = std::filesystem::temp_directory_path() / "parkrescue-garage-bench-assets";
    std::filesystem::create_directories(extra / "Scenes");
    for (const auto& root : roots) {
        std::ifstream in(root / "Scenes" / "Garage.json");
        if (!in) continue;
        nlohmann::json scene = nlohmann::json::parse(in);
        auto& objects = scene["objects"];
        for (auto it = objects.begin(); it != objects.end();)
            it = (*it)["name"] == "LevelMapCanvas" ? objects.erase(it) : it + 1;
        scene["scene"] = "GarageWithoutMap";
        std::ofstream(extra / "Scenes" / "GarageWithoutMap.json") << scene.dump();
        break;
    }
    roots.insert(roots.begin(), extra);
    Resources::SetRoots(roots);
    Screen::SetVirtualSize(1280, 720);
    TweenSystem::Install();
    UISystem::Install();
    Renderer::Install(std::make_unique<NullRenderer>());
    const auto profile = std::filesystem::temp_directory_path() / "parkrescue-garage-bench";
    std::filesystem::remove_all(profile);
    PlayerPrefs::Open(profile);
    SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading", "GarageWithoutMap"});
}

// Loads the scene and runs the frame that activates it and the next, where Start runs.
void Activate(benchmark::State& state, const char* scene) {
    SetUpOnce();
    for (auto _ : state) {
        SceneManager::LoadScene(scene);
        Engine::Get().RunFrame();
        Engine::Get().RunFrame();
    }
}

void Frames(benchmark::State& state, bool scroll) {
    SetUpOnce();
    SceneManager::LoadScene("Garage");
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame();  // past the delayed page switch
    Garage* garage = Garage::single.get();
    RecyclingScroller* list = garage ? garage->buyCarScroller.get() : nullptr;
    if (!list) {
        state.SkipWithError("the garage scene has no vehicle carousel");
        return;
    }
    float step = 7.5f;
    for (auto _ : state) {
        if (scroll) list->set_scrollPosition(list->scrollPosition() + step);
        Engine::Get().RunFrame();
    }
}

// The garage after its delayed page switch, and its vehicle carousel.
RecyclingScroller* OpenGarage(benchmark::State& state) {
    SetUpOnce();
    SceneManager::LoadScene("Garage");
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame();
    Garage* garage = Garage::single.get();
    RecyclingScroller* list = garage ? garage->buyCarScroller.get() : nullptr;
    if (!list) state.SkipWithError("the garage scene has no vehicle carousel");
    return list;
}

// The UI pass only: canvas scale, layout, pointer events and draw lists.
void CanvasPass(benchmark::State& state, bool scroll) {
    RecyclingScroller* list = OpenGarage(state);
    if (!list) return;
    for (auto _ : state) {
        if (scroll) list->set_scrollPosition(list->scrollPosition() + 7.5f);
        UISystem::RunFrame();
    }
}

// Whole frames while a finger drags the vehicle carousel to and fro: the pointer events, the
// list's own scrolling and the rest of the scene.
void Dragging(benchmark::State& state) {
    RecyclingScroller* list = OpenGarage(state);
    if (!list) return;
    const float y = 300;
    float x = 500, dx = 12;
    const float start = list->scrollPosition();
    bool moved = false;
    ui::PointerInput::Down(0, Vector2(x, y));
    Engine::Get().RunFrame();
    for (auto _ : state) {
        if (x > 780 || x < 500) dx = -dx;
        x += dx;
        ui::PointerInput::Move(0, Vector2(x, y));
        Engine::Get().RunFrame();
        moved = moved || list->scrollPosition() != start;
    }
    ui::PointerInput::Up(0, Vector2(x, y));
    Engine::Get().RunFrame();
    // A drag that never reached the list would measure a still frame.
    if (!moved) state.SkipWithError("the drag did not move the vehicle carousel");
}

}  // namespace

static void BM_ActivateCover(benchmark::State& state) { Activate(state, "Cover"); }
static void BM_ActivateGarage(benchmark::State& state) { Activate(state, "Garage"); }
static void BM_ActivateGarageWithoutMap(benchmark::State& state) { Activate(state, "GarageWithoutMap"); }
static void BM_GarageFrameStill(benchmark::State& state) { Frames(state, false); }
static void BM_GarageFrameScrolling(benchmark::State& state) { Frames(state, true); }

static void BM_GarageFrameDragging(benchmark::State& state) { Dragging(state); }
static void BM_GarageCanvasStill(benchmark::State& state) { CanvasPass(state, false); }
static void BM_GarageCanvasScrolling(benchmark::State& state) { CanvasPass(state, true); }

BENCHMARK(BM_ActivateCover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateGarage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivateGarageWithoutMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GarageFrameStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GarageFrameScrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GarageFrameDragging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GarageCanvasStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GarageCanvasScrolling)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
