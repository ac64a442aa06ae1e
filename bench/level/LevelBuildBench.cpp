// Building a level from its template: a level of 500 composition nodes (groups of a parent step
// with nested children, each with its extra data) unfolded into live steps that have initialised.
// Two levels: one of the test step templates (groups nest three deep), and one of the game's own
// step templates, the shipped levels' node lists one after another until there are 500 (their
// steps, extra data and poses as the level files have them). Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/GameLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/FreeRideTasks.h"
#include "gameplay/world/EasyTrafficSystem.h"

using namespace engine;

namespace {

void UseAssets() {
    std::vector<std::filesystem::path> roots;
    std::stringstream ss(PR_DEFAULT_ASSETS);
    std::string part;
    while (std::getline(ss, part, ':'))
        if (!part.empty()) roots.emplace_back(part);
    Resources::SetRoots(roots);
}

nlohmann::json Extra(const std::string& name, const std::string& type, const std::string& value) {
    return {{"Name", name}, {"type", type}, {"value", value}};
}

// Groups of five: a parallel parent, two checkpoints under it, a guide point under the second,
// and a plain marker back at the top level.
std::shared_ptr<Template> LevelOf(int nodes) {
    static const char* kPrefabs[] = {"Level/Test/Steps/Group", "Level/Test/Steps/Checkpoint",
                                     "Level/Test/Steps/Checkpoint", "Level/Test/Steps/GuidePoint",
                                     "Level/Test/Steps/Marker"};
    static const int kDepths[] = {0, 1, 1, 2, 0};
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < nodes; ++i) {
        const int k = i % 5;
        nlohmann::json ex = nlohmann::json::array();
        if (k != 4) {
            ex.push_back(Extra("nodeName", "System.String", "Step " + std::to_string(i)));
            ex.push_back(Extra("jumpType", "MissionNode+JumpType", "NEXT"));
            ex.push_back(Extra("isParent", "System.Boolean", k == 0 ? "True" : "False"));
            ex.push_back(Extra("isParallel", "System.Boolean", k == 0 ? "True" : "False"));
            ex.push_back(Extra("JumpTo", "System.Int32", "0"));
        }
        list.push_back({{"name", "n" + std::to_string(i)},
                        {"prefab", kPrefabs[k]},
                        {"depth", kDepths[k]},
                        {"position", {i * 0.5, 0, k}},
                        {"angle", {0, i % 360, 0}},
                        {"scale", {1, 1, 1}},
                        {"exData", ex}});
    }
    nlohmann::json root = {
        {"name", "BenchLevel"},
        {"components", {{{"type", "EasyPrefabNode"},
                         {"fields", {{"assetName", "Level/Bench"}, {"AutoCreat", false}, {"nodeList", list}}}}}}};
    return Template::FromJson(root, "bench level");
}

// The node list of a shipped level's template (its root's EasyPrefabNode).
nlohmann::json NodeListOf(const std::string& path) {
    auto t = Resources::Load<Template>(path);
    if (!t || t->roots.empty()) return nlohmann::json::array();
    for (const auto& c : t->roots.front().value("components", nlohmann::json::array()))
        if (c.value("type", "") == "EasyPrefabNode" && c.contains("fields") && c["fields"].contains("nodeList"))
            return c["fields"]["nodeList"];
    return nlohmann::json::array();
}

std::shared_ptr<Template> RealLevelOf(int nodes) {
    std::vector<nlohmann::json> shipped;
    for (const char* path : {"Level/Level1", "Level/Level2", "Level/Level3", "Level/LevelFreeCar"}) {
        nlohmann::json list = NodeListOf(path);
        if (!list.empty()) shipped.push_back(std::move(list));
    }
    nlohmann::json list = nlohmann::json::array();
    // Whole lists at a time, so every nested step keeps its parent.
    for (size_t k = 0; !shipped.empty() && static_cast<int>(list.size()) < nodes; ++k)
        for (const auto& node : shipped[k % shipped.size()]) {
            if (static_cast<int>(list.size()) >= nodes && node.value("depth", 0) == 0) break;
            nlohmann::json copy = node;
            copy["name"] = node.value("name", "n") + " " + std::to_string(list.size());
            list.push_back(std::move(copy));
        }
    nlohmann::json root = {
        {"name", "BenchLevel"},
        {"components", {{{"type", "EasyPrefabNode"},
                         {"fields", {{"assetName", "Level/Bench"}, {"AutoCreat", false}, {"nodeList", list}}}}}}};
    return Template::FromJson(root, "bench level of real steps");
}

// What a level meets in the play scene: the game's physics with its layer rules, the tween
// system (a tween whose target is destroyed dies at its next update), and the scene's one traffic
// system ("TrafficSystem" in "ingame"), which a town's spawn points take as theirs.
void PlaySceneSystems() {
    PhysicsSystem::Install(Engine::Get());
    GameLayers::Apply();
    TweenSystem::Install();
    GameObject::Create("TrafficSystem")->AddComponent<EasyTrafficSystem>();
}

// Builds `level` once to warm the catalogue and check every node unfolds, then times the build.
void BuildLevel(benchmark::State& state, const std::shared_ptr<Template>& level) {
    const size_t nodes = level->roots.front()["components"][0]["fields"]["nodeList"].size();
    // Warm the catalogue: the step templates are loaded once per run, as in the game.
    GameObject* warm = Instantiate(level);
    warm->GetComponent<EasyPrefabNode>()->LoadAsset();
    // The root and its composed children.
    const size_t built = warm->GetComponentsInChildren<EasyPrefabNode>(true).size();
    DestroyImmediate(warm);
    Engine::Get().RunFrame();
    if (nodes < 500 || built != nodes + 1) {
        state.SkipWithError(("built " + std::to_string(built - 1) + " of " + std::to_string(nodes) + " nodes").c_str());
        return;
    }
    for (auto _ : state) {
        GameObject* root = Instantiate(level);
        root->GetComponent<EasyPrefabNode>()->LoadAsset();
        Engine::Get().RunFrame();  // every step initialises (takes its name, hides its views)
        benchmark::DoNotOptimize(root->transform()->childCount());
        state.PauseTiming();
        DestroyImmediate(root);
        Engine::Get().RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes));
    state.counters["nodes"] = static_cast<double>(nodes);
}

}  // namespace

static void BM_BuildLevelOf500RealSteps(benchmark::State& state) {
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
    UseAssets();
    BuildLevel(state, RealLevelOf(500));
    Engine::Get().Shutdown();
}
BENCHMARK(BM_BuildLevelOf500RealSteps)->Unit(benchmark::kMillisecond);

static void BM_BuildLevelOf500Nodes(benchmark::State& state) {
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
    UseAssets();
    BuildLevel(state, LevelOf(500));
    Engine::Get().Shutdown();
}
BENCHMARK(BM_BuildLevelOf500Nodes)->Unit(benchmark::kMillisecond);

// Every generated level template whole, as the play scene builds it: instantiated (its world,
// the town with its pieces, and its composition list) and run for two frames so its steps are
// composed and initialised. One figure per level.
static void BM_BuildWholeLevel(benchmark::State& state, const std::string& path) {
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
    UseAssets();
    PlaySceneSystems();
    auto level = Resources::Load<Template>(path);
    auto build = [&] {
        GameObject* root = Instantiate(level);
        Engine::Get().RunFrame();  // the root composes its steps
        Engine::Get().RunFrame();  // and they initialise
        return root;
    };
    // Steps place the player's vehicle at the top of the scene, outside the level's root: it goes
    // with the level, so every build starts from the same world.
    std::unordered_set<GameObject*> before;
    for (GameObject* g : AllLiveGameObjects())
        if (!g->transform()->parent()) before.insert(g);
    auto destroy = [&] {
        std::vector<GameObject*> added;
        for (GameObject* g : AllLiveGameObjects())
            if (!g->transform()->parent() && !before.contains(g)) added.push_back(g);
        for (GameObject* g : added) DestroyImmediate(g);
        Engine::Get().RunFrame();
    };
    if (!level) {
        state.SkipWithError(("no template " + path).c_str());
        Engine::Get().Shutdown();
        return;
    }
    GameObject* warm = build();  // the step templates are loaded once per run, as in the game
    auto* node = warm->GetComponent<EasyPrefabNode>();
    const size_t listed = node ? node->nodeList.size() : 0;
    const size_t built = warm->GetComponentsInChildren<EasyPrefabNode>(true).size();
    destroy();
    if (listed == 0 || built != listed + 1) {
        state.SkipWithError(("built " + std::to_string(built) + " of " + std::to_string(listed) + " steps").c_str());
        Engine::Get().Shutdown();
        return;
    }
    for (auto _ : state) {
        GameObject* root = build();
        benchmark::DoNotOptimize(root->transform()->childCount());
        state.PauseTiming();
        destroy();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(listed);
    Engine::Get().Shutdown();
}

// A free-ride task as the ride builds it: the task level's template without its town (the ride's
// town is already there), beside BM_BuildWholeLevel of the same level.
static void BM_BuildTaskInRide(benchmark::State& state, const std::string& path) {
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
    UseAssets();
    PlaySceneSystems();
    auto task = FreeRideTasks::WithoutTown(Resources::Load<Template>(path));
    if (!task) {
        state.SkipWithError(("no template " + path).c_str());
        Engine::Get().Shutdown();
        return;
    }
    auto build = [&] {
        GameObject* root = Instantiate(task);
        Engine::Get().RunFrame();
        Engine::Get().RunFrame();
        return root;
    };
    DestroyImmediate(build());  // the step templates are loaded once per run
    Engine::Get().RunFrame();
    for (auto _ : state) {
        GameObject* root = build();
        benchmark::DoNotOptimize(root->transform()->childCount());
        state.PauseTiming();
        DestroyImmediate(root);
        Engine::Get().RunFrame();
        state.ResumeTiming();
    }
    Engine::Get().Shutdown();
}

// One benchmark per template the generator wrote.
static const bool kWholeLevelsRegistered = [] {
    std::stringstream ss(PR_DEFAULT_ASSETS);
    std::string part;
    while (std::getline(ss, part, ':')) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(part) / "Level";
        std::vector<std::string> names;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            benchmark::RegisterBenchmark(("BM_BuildWholeLevel/" + name).c_str(), BM_BuildWholeLevel, "Level/" + name)
                ->Unit(benchmark::kMillisecond);
            const int n = name.rfind("Level", 0) == 0 && name.size() > 5 && std::isdigit(static_cast<unsigned char>(name[5]))
                              ? std::stoi(name.substr(5)) : 0;
            if (n >= CarParkGameRule::kFirstTaskLevel && n <= CarParkGameRule::kLastTaskLevel)
                benchmark::RegisterBenchmark(("BM_BuildTaskInRide/" + name).c_str(), BM_BuildTaskInRide, "Level/" + name)
                    ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

BENCHMARK_MAIN();
