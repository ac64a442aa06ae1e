// The fixture ambulance level (tests/app/fixtures/rescue, level 7) as the headless program plays
// it at a fixed 1/60 s, beside level 1's idle frame (BM_Level1Frame): the ambulance handed over
// and standing, the pick-up step running with its bystanders animating (one giving first aid, one
// looking on) and the drawn patient lying; in the "Pool" case every figure of the play scene's
// patient pool is shown and animating too, the most figures a level can have moving at once.
// Goal: the engine and game work outside the simulation library under 0.5 ms a frame.
//
// Counters: fps, bullet_ms (inside Bullet's step per frame), engine_game_ms (everything else per
// frame), animators (animators playing during the measurement).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/FrameTiming.h"
#include "bench/game/HeadlessGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/data/Main.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/ParkHelpNode1.h"
#include "gameplay/vehicles/DriveCarChange.h"

using namespace engine;

namespace {

constexpr int kRescueLevel = 7;

void RescueFrame(benchmark::State& state, bool wholePool) {
    HeadlessGame game(kRescueLevel, "ingame", {PR_RESCUE_FIXTURES});
    Main::Sington()->GetUserData()->set_nowCar("car5");  // the ambulance, before the level spawns it
    if (!game.SettleUntilDriving()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    ParkHelpNode1* step = FindObjectOfType<ParkHelpNode1>();
    if (!step || !step->isActive || !step->helpanim) {
        state.SkipWithError("the pick-up step is not running with its bystanders");
        return;
    }
    if (wholePool)
        if (DriveCarChange* change = DriveCarChange::single()) {
            // The pool lies in a row beside the accident, each figure in another state.
            static const char* kStates[] = {"BenchLieDown", "CPRChest", "walk", "Gesture_Hand_up_look_around"};
            const Vector3 spot = step->patientpos ? step->patientpos->position() : step->transform()->position();
            int k = 0;
            for (auto& figure : change->allPeople) {
                GameObject* f = figure.get();
                if (!f || f == change->NowPeople.get()) continue;
                f->transform()->set_position(spot + Vector3(-1.5f * static_cast<float>(++k), 0, 0));
                f->SetActive(true);
                if (auto* a = f->GetComponent<Animator>()) a->Play(kStates[k % 4]);
            }
        }
    for (int i = 0; i < 30; ++i) game.RunFrame();
    int animators = 0;
    for (Animator* a : FindObjectsOfType<Animator>())
        if (a->isActiveAndEnabled()) ++animators;

    const PhysicsMark before = PhysicsMark::Now();
    const auto begin = WallClock::now();
    for (auto _ : state) game.RunFrame();
    const double wall = Since(begin);
    ReportFrameSplit(state, before, PhysicsMark::Now(), wall);
    state.counters["animators"] = animators;
    CarParkGameRule* rule = CarParkGameRule::single.get();
    if (!rule || rule->gameState != CarParkGameRule::GameState::running || !step->isActive)
        state.SetLabel("the pick-up was no longer waiting at the end");
}

}  // namespace

static void BM_RescueLevelFrame(benchmark::State& state) { RescueFrame(state, false); }
BENCHMARK(BM_RescueLevelFrame)->Iterations(3000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

static void BM_RescueLevelFramePool(benchmark::State& state) { RescueFrame(state, true); }
BENCHMARK(BM_RescueLevelFramePool)->Iterations(3000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
