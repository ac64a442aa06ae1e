// The fixture ladder rescue (tests/app/fixtures/rescue, level 16) as the headless program plays it
// at a fixed 1/60 s, beside level 1's idle frame (BM_Level1Frame): the helicopter has arrived in
// the ladder task's zone and the three passengers walk the boarding path and climb the ladder
// during the measured frames. Goal: the engine and game work outside the simulation library under
// 0.5 ms a frame.
//
// Counters: fps, bullet_ms (inside Bullet's step per frame), engine_game_ms (everything else per
// frame), walking (passengers walking or climbing at the end of the measurement).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/game/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/Task_LadderNode.h"

using namespace engine;

namespace {

constexpr int kLadderLevel = 16;
using WallClock = std::chrono::steady_clock;

void LadderFrame(benchmark::State& state) {
    HeadlessGame game(kLadderLevel, "ingame", {PR_RESCUE_FIXTURES});
    if (!game.SettleUntilHovering()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    Task_LadderNode* task = FindObjectOfType<Task_LadderNode>();
    CarParkGameRule* rule = CarParkGameRule::single.get();
    GameObject* heli = rule ? rule->userCar.get() : nullptr;
    Transform* probe = heli ? heli->transform()->Find("ParkCube") : nullptr;
    if (!task || !task->isActive || task->getInList.size() != 3 || !probe) {
        state.SkipWithError("the ladder task is not waiting with three passengers");
        return;
    }
    // The helicopter has arrived: the task takes it over and the passengers set off.
    task->parkArea->center->target = probe;
    task->parkArea->succeed = true;
    for (int i = 0; i < 10; ++i) game.RunFrame();

    const auto stats0 = PhysicsSystem::stats();
    const auto begin = WallClock::now();
    for (auto _ : state) game.RunFrame();
    const double wall = std::chrono::duration<double>(WallClock::now() - begin).count();
    const auto stats1 = PhysicsSystem::stats();
    const double frames = static_cast<double>(state.iterations());
    const double bullet = stats1.totalSimulationSeconds - stats0.totalSimulationSeconds;
    state.counters["fps"] = frames / wall;
    state.counters["bullet_ms"] = 1e3 * bullet / frames;
    state.counters["engine_game_ms"] = 1e3 * (wall - bullet) / frames;
    int walking = 0;
    for (auto& p : task->getInList) walking += p && p->walkToTarget && p->gameObject()->activeSelf();
    state.counters["walking"] = walking;
}

}  // namespace

// 480 frames (8 s): every passenger is on the path for most of them.
static void BM_LadderRescueFrame(benchmark::State& state) { LadderFrame(state); }
BENCHMARK(BM_LadderRescueFrame)->Iterations(480)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
