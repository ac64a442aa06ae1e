// Tween updates: 10,000 running tweens per frame (the goal is under 2 ms), against a bare loop
// that calls the same setters with the same easing, plus creation churn through the pools.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/EaseManager.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

constexpr int kCount = 10000;
constexpr float kDt = 1.0f / 60.0f;

void ResetEngine() {
    Engine::Get().ResetForTests(kDt);
    Log::SetStderr(false);
    TweenSystem::Install();
}

void Finish() {
    TweenSystem::Get().Reset();
    Engine::Get().Shutdown();
}

}  // namespace

// 10,000 float tweens through getter and setter, endless yoyo loops, one tween update a frame.
static void BM_TweenUpdate10kFloats(benchmark::State& state) {
    ResetEngine();
    std::vector<float> values(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        DOTween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + (i % 7) * 0.1f)
            ->SetLoops(-1, LoopType::Yoyo)
            ->SetEase(Ease::InOutQuad);
    }
    TweenSystem& system = TweenSystem::Get();
    for (auto _ : state) {
        system.Update(UpdateType::Normal, kDt, kDt);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    Finish();
}
BENCHMARK(BM_TweenUpdate10kFloats)->Unit(benchmark::kMicrosecond);

// The baseline: the same setters and ease called from a plain loop.
static void BM_BareSetterLoop10k(benchmark::State& state) {
    std::vector<float> values(kCount, 0.0f);
    std::vector<std::function<void(float)>> setters;
    std::vector<float> positions(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        setters.emplace_back([v](float x) { *v = x; });
    }
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            positions[i] += kDt;
            if (positions[i] > 1) positions[i] -= 1;
            setters[i](EaseManager::Evaluate(Ease::InOutQuad, positions[i], 1.0f));
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareSetterLoop10k)->Unit(benchmark::kMicrosecond);

// 10,000 objects moving with DOMove, measured as whole engine frames (headless).
static void BM_EngineFrame10kTransformMoves(benchmark::State& state) {
    ResetEngine();
    for (int i = 0; i < kCount; ++i) {
        Transform* t = GameObject::Create("mover")->transform();
        DOMove(t, Vector3(static_cast<float>(i % 100), 1, 2), 2.0f)->SetLoops(-1, LoopType::Yoyo);
    }
    Engine::Get().RunFrame();
    for (auto _ : state) Engine::Get().RunFrame();
    state.SetItemsProcessed(state.iterations() * kCount);
    Finish();
}
BENCHMARK(BM_EngineFrame10kTransformMoves)->Unit(benchmark::kMicrosecond);

// The same frames without tweens: the engine's own cost for 10,000 objects.
static void BM_EngineFrame10kIdleObjects(benchmark::State& state) {
    ResetEngine();
    for (int i = 0; i < kCount; ++i) GameObject::Create("still");
    Engine::Get().RunFrame();
    for (auto _ : state) Engine::Get().RunFrame();
    state.SetItemsProcessed(state.iterations() * kCount);
    Finish();
}
BENCHMARK(BM_EngineFrame10kIdleObjects)->Unit(benchmark::kMicrosecond);

// 1,000 short tweens made every frame, each finishing within a few frames: pool reuse.
static void BM_TweenChurn1kPerFrame(benchmark::State& state) {
    ResetEngine();
    std::vector<float> values(1000, 0.0f);
    TweenSystem& system = TweenSystem::Get();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            float* v = &values[i];
            DOTween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.05f)->SetId(i);
        }
        system.Update(UpdateType::Normal, kDt, kDt);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Finish();
}
BENCHMARK(BM_TweenChurn1kPerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
