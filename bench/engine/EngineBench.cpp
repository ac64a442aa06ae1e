// Engine overhead: a frame over 10,000 components with Update against a bare loop of virtual
// calls over the same objects, and headless start-up to the first frame.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

class Spinner : public MonoBehaviour {
    PR_TYPE(Spinner, MonoBehaviour)
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

constexpr int kCount = 10000;

void ResetEngine() {
    Engine::Get().ResetForTests(1.0 / 60.0);
    Log::SetStderr(false);
}

}  // namespace

PR_REGISTER(Spinner) {}

static void BM_EngineFrame10kUpdates(benchmark::State& state) {
    ResetEngine();
    for (int i = 0; i < kCount; ++i) GameObject::Create("s")->AddComponent<Spinner>();
    Engine::Get().RunFrame();
    for (auto _ : state) Engine::Get().RunFrame();
    state.SetItemsProcessed(state.iterations() * kCount);
    Engine::Get().Shutdown();
}
BENCHMARK(BM_EngineFrame10kUpdates)->Unit(benchmark::kMicrosecond);

// The baseline: the same components, their Update called through a plain loop of virtual calls.
static void BM_BareVirtualLoop10k(benchmark::State& state) {
    ResetEngine();
    std::vector<Component*> list;
    for (int i = 0; i < kCount; ++i) list.push_back(GameObject::Create("s")->AddComponent<Spinner>());
    for (auto _ : state)
        for (Component* c : list) c->Update();
    state.SetItemsProcessed(state.iterations() * kCount);
    Engine::Get().Shutdown();
}
BENCHMARK(BM_BareVirtualLoop10k)->Unit(benchmark::kMicrosecond);

static void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
    std::vector<std::filesystem::path> roots;
    std::stringstream ss(PR_DEFAULT_ASSETS);
    std::string part;
    while (std::getline(ss, part, ':')) roots.emplace_back(part);
    for (auto _ : state) {
        ResetEngine();
        Resources::SetRoots(roots);
        SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
        SceneManager::LoadScene("Spalsh_ZRV");
        Engine::Get().RunFrame();
    }
    Engine::Get().Shutdown();
}
BENCHMARK(BM_HeadlessStartupToFirstFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
