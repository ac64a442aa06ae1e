// Every career level whose template the generator wrote, played as the headless program plays
// `--level N` at a fixed 1/60 s: the play scene loaded, the level built with its town, traffic,
// weather and people, its vehicle (car or helicopter) handed over and left standing, then frames
// measured. One case a level ("BM_LevelFrame/Level7"), beside BM_Level1Frame (level 1's idle car,
// the same work with the cockpit phases' reporting) as the baseline. Goals: at least 1,000 frames
// per second, and the process's peak resident memory in the play scene under 200 MB.
//
// Counters: fps, bullet_ms, engine_game_ms (as the other frame cases), bodies (collision objects
// in the simulation), peak_mb (the process's peak resident memory since the case began: the
// kernel's high-water mark is reset at its start), rss_mb (resident at its end).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game/FrameTiming.h"
#include "bench/game/HeadlessGame.h"
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/level/CarParkGameRule.h"

namespace {

constexpr int kFrames = 1200;  // 20 s of game time, inside every level's clock
constexpr int kRepetitions = 3;

// "VmHWM" / "VmRSS" of /proc/self/status in MB; 0 where the system has none.
double StatusMegabytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
    return 0;
}

// Resets the peak resident size to the current one (Linux: "5" to clear_refs).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void LevelFrame(benchmark::State& state, int level) {
    ResetPeakMemory();
    HeadlessGame game(level);
    if (!game.SettleUntilControllable()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    const PhysicsMark before = PhysicsMark::Now();
    const auto begin = WallClock::now();
    for (auto _ : state) game.RunFrame();
    ReportFrameSplit(state, before, PhysicsMark::Now(), Since(begin));
    state.counters["bodies"] = engine::PhysicsSystem::stats().bodies;
    state.counters["peak_mb"] = StatusMegabytes("VmHWM");
    state.counters["rss_mb"] = StatusMegabytes("VmRSS");
    CarParkGameRule* rule = CarParkGameRule::single.get();
    if (!rule || rule->gameState != CarParkGameRule::GameState::running)
        state.SetLabel("the level was no longer running at the end");
}

// One case per career level template in the build's asset roots.
const bool kLevelsRegistered = [] {
    std::vector<int> levels;
    std::stringstream ss(PR_DEFAULT_ASSETS);
    std::string part;
    while (std::getline(ss, part, ':'))
        for (int n = 1; n <= 40; ++n)
            if (std::filesystem::exists(std::filesystem::path(part) / "Level" / ("Level" + std::to_string(n) + ".json")))
                levels.push_back(n);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (int n : levels)
        benchmark::RegisterBenchmark(("BM_LevelFrame/Level" + std::to_string(n)).c_str(), LevelFrame, n)
            ->Iterations(kFrames)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
