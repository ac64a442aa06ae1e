#pragma once
// Timing the frames a game benchmark measures: the wall clock and the physics system's running
// totals, marked before and after the loop, and the split every frame benchmark reports.
//
//   const PhysicsMark before = PhysicsMark::Now();
//   const auto begin = WallClock::now();
//   for (auto _ : state) game.RunFrame();
//   ReportFrameSplit(state, before, PhysicsMark::Now(), Since(begin));
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/physics/PhysicsSystem.h"

using WallClock = std::chrono::steady_clock;

inline double Since(WallClock::time_point t) { return std::chrono::duration<double>(WallClock::now() - t).count(); }

// The physics system's totals at one moment: steps, seconds in the whole step, inside the
// simulation library's step, and in the wheel and tyre solver (run from inside that step).
struct PhysicsMark {
    int steps;
    double step, simulation, vehicles;
    static PhysicsMark Now() {
        const auto& s = engine::PhysicsSystem::stats();
        return {s.steps, s.totalStepSeconds, s.totalSimulationSeconds, s.totalVehicleSeconds};
    }
};

// fps (frames per second of wall time), bullet_ms (inside the simulation library's step per
// frame) and engine_game_ms (everything else per frame) over the state's iterations.
inline void ReportFrameSplit(benchmark::State& state, const PhysicsMark& before, const PhysicsMark& after,
                             double wallSeconds) {
    const double frames = static_cast<double>(state.iterations());
    const double bullet = after.simulation - before.simulation;
    state.counters["fps"] = frames / wallSeconds;
    state.counters["bullet_ms"] = 1e3 * bullet / frames;
    state.counters["engine_game_ms"] = 1e3 * (wallSeconds - bullet) / frames;
}
