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

// The baseline: the same setters and ease called from a plain loop, with the same loop and
// yoyo work (each value runs its own duration, forth then back, endlessly).
static void BM_BareSetterLoop10k(benchmark::State& state) {
    std::vector<float> values(kCount, 0.0f);
    std::vector<std::function<void(float)>> setters;
    std::vector<float> elapsed(kCount, 0.0f), durations(kCount);
    std::vector<int> loops(kCount, 0);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        setters.emplace_back([v](float x) { *v = x; });
        durations[i] = 1.0f + (i % 7) * 0.1f;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            elapsed[i] += kDt;
            while (elapsed[i] >= durations[i]) {
                elapsed[i] -= durations[i];
                ++loops[i];
            }
            const float t = loops[i] % 2 ? durations[i] - elapsed[i] : elapsed[i];
            setters[i](EaseManager::Evaluate(Ease::InOutQuad, t, durations[i]));
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareSetterLoop10k)->Unit(benchmark::kMicrosecond);

// The baseline of the moves below: the same objects moved from a plain loop with the same
// linear yoyo loop, one engine frame around it.
static void BM_BareMoveLoop(benchmark::State& state) {
    ResetEngine();
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> movers;
    std::vector<Vector3> from, to;
    for (int i = 0; i < count; ++i) {
        movers.push_back(GameObject::Create("mover")->transform());
        from.push_back(movers.back()->position());
        to.emplace_back(static_cast<float>(i % 100), 1, 2);
    }
    Engine::Get().RunFrame();
    const float duration = 2.0f;
    float elapsed = 0;
    int loops = 0;
    for (auto _ : state) {
        elapsed += kDt;
        while (elapsed >= duration) {
            elapsed -= duration;
            ++loops;
        }
        const float t = (loops % 2 ? duration - elapsed : elapsed) / duration;
        for (int i = 0; i < count; ++i)
            movers[i]->set_position(Vector3::LerpUnclamped(from[i], to[i], EaseManager::Evaluate(Ease::OutQuad, t, 1)));
        Engine::Get().RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
    Finish();
}
BENCHMARK(BM_BareMoveLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Objects moving with DOMove, measured as whole engine frames (headless); 1,000 and 10,000 of
// them, so a cost per tween that grows with the count shows in items_per_second.
static void BM_EngineFrameTransformMoves(benchmark::State& state) {
    ResetEngine();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform* t = GameObject::Create("mover")->transform();
        DOMove(t, Vector3(static_cast<float>(i % 100), 1, 2), 2.0f)->SetLoops(-1, LoopType::Yoyo);
    }
    Engine::Get().RunFrame();
    for (auto _ : state) Engine::Get().RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
    Finish();
}
BENCHMARK(BM_EngineFrameTransformMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
