// Level 1 (and level 2, the helicopter's, beside it) as the headless program plays it at a fixed 1/60 s: the play scene loaded, the level
// built, the car spawned and handed over, then frames measured. Goal: at least 1,000 frames per
// second, and the engine and game work outside the simulation library under 0.5 ms a frame.
// The idle cases leave the car standing under its brakes (the simulation lets it sleep); the
// driving cases hold W from a rolling start down level 1's straight.
//
// Counters of the frame cases (all from the same run as the frame times):
//   fps              frames per second of wall time
//   bullet_share     share of the frame time spent inside Bullet's step (the wheels' solver
//                    runs inside it too, from its tick callback)
//   bullet_ms        that time per frame
//   engine_game_ms   everything else per frame: the engine, the game's components, the physics
//                    layer's sync, write-back and callbacks, UI, tweens, audio, null renderer
//   physics_glue_ms  the physics layer's own part of that (sync, forces, write-back, contacts)
//   wheels_ms        the project's wheel and tyre solver per frame (inside bullet_ms: it runs
//                    from Bullet's tick callback), bullet_own_ms the rest of bullet_ms
//   ui_meshes, ui_layouts (menu cases)  graphics' meshes and layout roots built per frame
//   steps_per_frame  fixed steps per frame (0.02 s steps at 1/60 s frames: 5 in 6)
//   bodies           collision objects in the simulation
//   car_moved_m, mean_kmh, max_kmh, end_kmh   what the car did meanwhile
// The "phases" cases add where the frame's time goes, in microseconds per frame, by part of the
// frame (see FramePhaseTimer), and what the last frame held (live objects, meshes drawn and
// culled, draw calls, UI overlay commands). The baseline steps the same settled level's
// simulation alone; the driving baseline steps it alone while the car drives on (not asleep).
// The traffic cases add ten traffic cars ("NpcCar/npc1".."npc4") driving a
// loop of two lanes along level 1's street ahead of the standing car, inside its traffic volume
// (turning at each end), beside the same run without
// them (`npc_cars` counts the cars alive at the end). The "NoCabin" cases take the car's cockpit
// away after settling (its component, the cabin under "fristBody" and the lamps, wipers, glows and
// smoke under "CockpitLamps"; the on-screen panel stays), beside the same cases with it; the
// "DriverView" case drives in the driver's view (the cabin, its world canvas and the driver shown). The
// weather cases stand in level 11, the town in the rain, with the blizzard switched on as well
// (`particles` counts the rain and snow alive in the last frame), beside level 1 (the town in fair
// weather) and their own baseline. The stunt-line cases hold the car at 100 km/h along the town's
// stunt park, through every piece of its line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/game/FramePhaseTimer.h"
#include "bench/game/FrameTiming.h"
#include "bench/game/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/CarController.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/CarMachineCtrl.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/world/NpcCar.h"
#include "gameplay/world/SnowChange.h"
#include "gameplay/world/TrafficPointInfo.h"

using namespace engine;

namespace {

constexpr int kLevel = 1;
constexpr float kFixedStep = 0.02f;
// Measured frames: well inside level 1's 90 s clock after settling, so the level is still
// running when the measurement ends. Held straight on, the car reaches about 110 km/h and meets
// the end of level 1's road some 140 m on, 7.5 s after pulling away; the driving cases stop
// short of that.
constexpr int kIdleFrames = 3000;    // 50 s of game time
constexpr int kDrivingFrames = 360;  // 6 s with the throttle held, from a rolling start
constexpr int kRepetitions = 5;      // each one a fresh start of the game

// The simulation's time split: the project's wheel and tyre solver (run from inside Bullet's
// step) apart from Bullet's own work.
void ReportSimulationSplit(benchmark::State& state, const PhysicsMark& before, const PhysicsMark& after, double frames) {
    const double vehicles = after.vehicles - before.vehicles;
    state.counters["wheels_ms"] = 1e3 * vehicles / frames;
    state.counters["bullet_own_ms"] = 1e3 * ((after.simulation - before.simulation) - vehicles) / frames;
}

// Idle and Throttle drive level 1's car; Hover holds level 2's helicopter in the air over the
// depot after its take-off, with both fires burning.
enum class Drive { Idle, Throttle, Hover };
constexpr int kHelicopterLevel = 2;
constexpr int kRainyLevel = 11;

// The rainy level's town under the blizzard too, the effects filled up before the measurement.
void AddSnow(HeadlessGame& game) {
    if (SnowChange* snow = FindObjectOfType<SnowChange>()) snow->ChangeToBlizzardSnow();
    for (int i = 0; i < 180; ++i) game.RunFrame();
}

// Two lanes along level 1's street, north on the right and south on the left, each continuing
// into the other, and ten traffic cars spread along them.
std::vector<Handle<NpcCar>> AddTraffic() {
    auto lane = [](const std::string& name, float x, float fromZ, float toZ) {
        GameObject* go = GameObject::Create(name);
        auto* spline = go->AddComponent<Spline>();
        for (int i = 0; i <= 8; ++i) {
            GameObject* p = GameObject::Create("P" + std::to_string(i));
            p->transform()->SetParent(go->transform(), false);
            p->transform()->set_position(Vector3(x, 0, fromZ + (toZ - fromZ) * i / 8.0f));
            p->AddComponent<SplineNode>();
        }
        spline->Refresh();
        return spline;
    };
    Spline* north = lane("LaneNorth", 2.5f, 9, 50);
    Spline* south = lane("LaneSouth", -2.5f, 50, 9);
    north->nodes().back()->gameObject()->AddComponent<TrafficPointInfo>()->nextSegments = {south->nodes().front()};
    south->nodes().back()->gameObject()->AddComponent<TrafficPointInfo>()->nextSegments = {north->nodes().front()};
    std::vector<Handle<NpcCar>> cars;
    for (int i = 0; i < 10; ++i) {
        Spline* on = i % 2 ? south : north;
        auto tmpl = Resources::Load<Template>("NpcCar/npc" + std::to_string(1 + i % 4));
        if (!tmpl) break;
        size_t node = static_cast<size_t>(1 + (i / 2) % 7);
        Vector3 at = on->nodes()[node - 1]->transform()->position() + Vector3(0, 0.05f, 0);
        Vector3 ahead = on->nodes()[node]->transform()->position() - at;
        GameObject* car = Instantiate(tmpl, at, Quaternion::LookRotation(ahead));
        if (auto* npc = car->GetComponent<NpcCar>()) {
            npc->target = on->nodes()[node];
            cars.push_back(npc);
        }
    }
    return cars;
}

// Starts the game and settles the level; false (the case skipped with the reason) on failure.
bool Prepare(benchmark::State& state, HeadlessGame& game, Drive drive) {
    if (drive == Drive::Hover ? !game.SettleUntilHovering() : !game.SettleUntilDriving()) {
        state.SkipWithError(game.error().c_str());
        return false;
    }
    if (drive == Drive::Throttle) {
        // W through the input layer, as a player holds it: "Vertical" of the joystick layer.
        InputSystem::InjectKey(KeyCode::W, true);
        // Already rolling when measured, so the start is not what is timed.
        for (int i = 0; i < 60; ++i) game.RunFrame();
    }
    return true;
}

// What the measured frames were doing, so a run that measured something else shows it.
void ReportOutcome(benchmark::State& state, HeadlessGame& game, Drive drive, const Vector3& start) {
    CarParkGameRule* rule = CarParkGameRule::single.get();
    CarController* c = game.carController();
    if (!rule || rule->win || rule->fail || rule->gameState != CarParkGameRule::GameState::running)
        state.SetLabel("the level was no longer running at the end");
    else if (drive == Drive::Throttle && (!c || c->speed < 20))
        state.SetLabel("the car was no longer driving at the end");
    else if (drive == Drive::Hover) {
        GameObject* vehicle = rule->userCar.get();
        Helicopter* h = vehicle ? vehicle->GetComponent<Helicopter>() : nullptr;
        if (!h || h->state != HelicoperState::Fly) state.SetLabel("the helicopter was no longer flying at the end");
    }
    if (GameObject* car = game.car())
        state.counters["car_moved_m"] = Vector3::Distance(start, car->transform()->position());
    if (c) state.counters["end_kmh"] = c->speed;
}

// The car without its cockpit: what a car cost before it had one.
void RemoveCockpit(GameObject* car) {
    if (!car) return;
    if (auto* cockpit = car->GetComponent<CarMachineCtrl>()) cockpit->set_enabled(false);
    for (const char* part : {"fristBody", "CockpitLamps"})
        if (Transform* t = car->transform()->Find(part)) DestroyImmediate(t->gameObject());
}

// The driver's view ("CameraCar3"): the cabin, its panel canvas and the driver figure shown.
void ChooseDriverView() {
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) {
        rule->nowCameraIndex = 2;
        rule->ChangeCarCamera(false);
    }
}

void FrameCase(benchmark::State& state, Drive drive, bool phases, bool traffic = false, bool cabin = true,
               int level = kLevel, bool driverView = false) {
    HeadlessGame game(drive == Drive::Hover ? kHelicopterLevel : level);
    if (!Prepare(state, game, drive)) return;
    if (!cabin) RemoveCockpit(game.car());
    if (driverView) ChooseDriverView();
    if (level == kRainyLevel) AddSnow(game);
    std::vector<Handle<NpcCar>> npcs;
    if (traffic) {
        npcs = AddTraffic();
        for (int i = 0; i < 30; ++i) game.RunFrame();  // on their lanes before the measurement
    }
    FramePhaseTimer timer;
    if (phases) timer.Install();
    const Vector3 start = game.car() ? game.car()->transform()->position() : Vector3();

    Handle<CarController> controller = game.carController();
    double speedSum = 0, speedMax = 0;

    const PhysicsMark before = PhysicsMark::Now();
    const auto begin = WallClock::now();
    for (auto _ : state) {
        if (phases) timer.Begin();
        game.RunFrame();
        if (phases) timer.End();
        if (CarController* c = controller.get()) {
            speedSum += c->speed;
            speedMax = std::max<double>(speedMax, c->speed);
        }
    }
    const double wall = Since(begin);
    const PhysicsMark after = PhysicsMark::Now();

    const double frames = static_cast<double>(state.iterations());
    const double bullet = after.simulation - before.simulation;
    const double step = after.step - before.step;
    ReportFrameSplit(state, before, after, wall);
    state.counters["bullet_share"] = bullet / wall;
    state.counters["physics_glue_ms"] = 1e3 * (step - bullet) / frames;
    state.counters["steps_per_frame"] = (after.steps - before.steps) / frames;
    state.counters["bodies"] = PhysicsSystem::stats().bodies;
    ReportSimulationSplit(state, before, after, frames);
    if (phases) {
        for (int p = 0; p < static_cast<int>(FramePhaseTimer::Part::Count); ++p) {
            auto part = static_cast<FramePhaseTimer::Part>(p);
            state.counters[std::string("us_") + FramePhaseTimer::Name(part)] = 1e6 * timer.Seconds(part) / frames;
        }
        // Other physics-phase hooks (fixed-step tweens) and the markers' own cost.
        state.counters["us_physics_other"] = 1e6 * (timer.Seconds(FramePhaseTimer::Part::Physics) - step) / frames;
        // What the frame holds, for the UI and render parts.
        state.counters["objects"] = static_cast<double>(AllLiveGameObjects().size());
        if (Renderer* r = Renderer::current()) {
            const RenderStats& rs = r->stats();
            state.counters["mesh_draws"] = rs.meshDraws;
            state.counters["culled"] = rs.renderersCulled;
            state.counters["draw_calls"] = rs.drawCalls;
            state.counters["overlay_cmds"] = rs.overlayCommands;
            state.counters["particles"] = rs.particles;
        }
    }
    state.counters["mean_kmh"] = speedSum / frames;
    state.counters["max_kmh"] = speedMax;
    if (traffic) {
        int alive = 0;
        for (auto& n : npcs) alive += n ? 1 : 0;
        state.counters["npc_cars"] = alive;
    }
    ReportOutcome(state, game, drive, start);
    if (drive == Drive::Throttle) InputSystem::InjectKey(KeyCode::W, false);
}

// Level 1's town with its stunt park: the settled car put at the start of the park's line and
// held at 100 km/h along it through the stars, the rings (one slowing the game), the cones,
// barrels, boxes and fence boards and the firework, every piece reporting its stunt.
void StuntLineCase(benchmark::State& state, bool phases) {
    HeadlessGame game(kLevel);
    if (!Prepare(state, game, Drive::Idle)) return;
    GameObject* park = GameObject::Find("StuntPark");
    GameObject* car = game.car();
    auto* body = car ? car->GetComponent<Rigidbody>() : nullptr;
    if (!park || !body) {
        state.SkipWithError("no stunt park or no car");
        return;
    }
    const Vector3 start = park->transform()->position() + Vector3(-80, 0.05f, 0);
    car->transform()->SetPositionAndRotation(start, Quaternion::Euler(0, 90, 0));
    body->set_velocity(Vector3(0, 0, 0));
    for (int i = 0; i < 30; ++i) game.RunFrame();
    FramePhaseTimer timer;
    if (phases) timer.Install();
    const PhysicsMark before = PhysicsMark::Now();
    const auto begin = WallClock::now();
    for (auto _ : state) {
        if (phases) timer.Begin();
        const Vector3 v = body->velocity();
        body->set_velocity(Vector3(100 / 3.6f, v.y, 0));
        game.RunFrame();
        if (phases) timer.End();
    }
    const double wall = Since(begin);
    const PhysicsMark after = PhysicsMark::Now();
    const double frames = static_cast<double>(state.iterations());
    ReportFrameSplit(state, before, after, wall);
    state.counters["bodies"] = PhysicsSystem::stats().bodies;
    state.counters["car_moved_m"] = Vector3::Distance(start, car->transform()->position());
    if (phases)
        for (int p = 0; p < static_cast<int>(FramePhaseTimer::Part::Count); ++p) {
            auto part = static_cast<FramePhaseTimer::Part>(p);
            state.counters[std::string("us_") + FramePhaseTimer::Name(part)] = 1e6 * timer.Seconds(part) / frames;
        }
}

}  // namespace

static void BM_Level1FrameStuntLine(benchmark::State& state) { StuntLineCase(state, false); }
BENCHMARK(BM_Level1FrameStuntLine)
    ->Iterations(kDrivingFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FrameStuntLinePhases(benchmark::State& state) { StuntLineCase(state, true); }
BENCHMARK(BM_Level1FrameStuntLinePhases)
    ->Iterations(kDrivingFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1Frame(benchmark::State& state) { FrameCase(state, Drive::Idle, false); }
BENCHMARK(BM_Level1Frame)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level2FrameHovering(benchmark::State& state) { FrameCase(state, Drive::Hover, false); }
BENCHMARK(BM_Level2FrameHovering)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level2FrameHoveringPhases(benchmark::State& state) { FrameCase(state, Drive::Hover, true); }
BENCHMARK(BM_Level2FrameHoveringPhases)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FrameDriving(benchmark::State& state) { FrameCase(state, Drive::Throttle, false); }
BENCHMARK(BM_Level1FrameDriving)
    ->Iterations(kDrivingFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FramePhases(benchmark::State& state) { FrameCase(state, Drive::Idle, true); }
BENCHMARK(BM_Level1FramePhases)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FrameDrivingPhases(benchmark::State& state) { FrameCase(state, Drive::Throttle, true); }
BENCHMARK(BM_Level1FrameDrivingPhases)
    ->Iterations(kDrivingFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FramePhasesNoCabin(benchmark::State& state) { FrameCase(state, Drive::Idle, true, false, false); }
BENCHMARK(BM_Level1FramePhasesNoCabin)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FrameDrivingPhasesNoCabin(benchmark::State& state) {
    FrameCase(state, Drive::Throttle, true, false, false);
}
BENCHMARK(BM_Level1FrameDrivingPhasesNoCabin)
    ->Iterations(kDrivingFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FrameDrivingPhasesDriverView(benchmark::State& state) {
    FrameCase(state, Drive::Throttle, true, false, true, kLevel, true);
}
BENCHMARK(BM_Level1FrameDrivingPhasesDriverView)
    ->Iterations(kDrivingFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FrameTraffic(benchmark::State& state) { FrameCase(state, Drive::Idle, false, true); }
BENCHMARK(BM_Level1FrameTraffic)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_Level1FrameTrafficPhases(benchmark::State& state) { FrameCase(state, Drive::Idle, true, true); }
BENCHMARK(BM_Level1FrameTrafficPhases)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The baseline: the settled level's simulation stepped alone, as many 0.02 s steps per
// iteration as a 1/60 s frame takes on average, with no frame, component or hook around it.
static void SimulationOnly(benchmark::State& state, Drive drive, int level = kLevel) {
    HeadlessGame game(drive == Drive::Hover ? kHelicopterLevel : level);
    if (!Prepare(state, game, drive)) return;
    if (level == kRainyLevel) AddSnow(game);
    const Vector3 start = game.car() ? game.car()->transform()->position() : Vector3();
    const PhysicsMark before = PhysicsMark::Now();
    double due = 0;
    const auto begin = WallClock::now();
    for (auto _ : state) {
        due += HeadlessGame::kFrameSeconds;
        while (due >= kFixedStep - 1e-9) {
            due -= kFixedStep;
            Physics::Simulate(kFixedStep);
        }
    }
    const double wall = Since(begin);
    const PhysicsMark after = PhysicsMark::Now();
    const double frames = static_cast<double>(state.iterations());
    const double bullet = after.simulation - before.simulation;
    state.counters["fps"] = frames / wall;
    state.counters["bullet_share"] = bullet / wall;
    state.counters["bullet_ms"] = 1e3 * bullet / frames;
    state.counters["physics_glue_ms"] = 1e3 * ((after.step - before.step) - bullet) / frames;
    state.counters["steps_per_frame"] = (after.steps - before.steps) / frames;
    state.counters["bodies"] = PhysicsSystem::stats().bodies;
    ReportSimulationSplit(state, before, after, frames);
    if (drive == Drive::Throttle) {
        // The wheels keep the torque the controller last gave them, so the car drives on and its
        // body stays awake: a baseline of the driving frames, not of a sleeping world.
        if (GameObject* car = game.car())
            state.counters["car_moved_m"] = Vector3::Distance(start, car->transform()->position());
        InputSystem::InjectKey(KeyCode::W, false);
    }
}
static void BM_Level1SimulationOnly(benchmark::State& state) { SimulationOnly(state, Drive::Idle); }
BENCHMARK(BM_Level1SimulationOnly)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_RainySnowyTownFramePhases(benchmark::State& state) { FrameCase(state, Drive::Idle, true, false, true, kRainyLevel); }
BENCHMARK(BM_RainySnowyTownFramePhases)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_RainySnowyTownSimulationOnly(benchmark::State& state) { SimulationOnly(state, Drive::Idle, kRainyLevel); }
BENCHMARK(BM_RainySnowyTownSimulationOnly)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The driving cases' baseline: level 1's simulation stepped alone while the car drives on.
static void BM_Level1SimulationOnlyDriving(benchmark::State& state) { SimulationOnly(state, Drive::Throttle); }
BENCHMARK(BM_Level1SimulationOnlyDriving)
    ->Iterations(kDrivingFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Level 2's baseline: its settled simulation (the hovering helicopter's world) stepped alone.
static void BM_Level2SimulationOnly(benchmark::State& state) { SimulationOnly(state, Drive::Hover); }
BENCHMARK(BM_Level2SimulationOnly)
    ->Iterations(kIdleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Start-up chatter stays out of the tables; warnings and errors still show.
    Log::SetMinimumStderrLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A menu frame: the scene shown, idle, nothing pressed.
void MenuCase(benchmark::State& state, const char* scene, bool phases) {
    HeadlessGame game(kLevel, scene);
    if (!game.SettleOnScene(scene, 300)) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    FramePhaseTimer timer;
    if (phases) timer.Install();
    const PhysicsMark before = PhysicsMark::Now();
    const uint64_t meshesBefore = Graphic::meshBuildCount(), layoutsBefore = LayoutRebuilder::rebuildCount();
    const auto begin = WallClock::now();
    for (auto _ : state) {
        if (phases) timer.Begin();
        game.RunFrame();
        if (phases) timer.End();
    }
    const double wall = Since(begin);
    // What the UI pass built again per frame (an idle screen should build next to nothing).
    state.counters["ui_meshes"] = (Graphic::meshBuildCount() - meshesBefore) / static_cast<double>(state.iterations());
    state.counters["ui_layouts"] =
        (LayoutRebuilder::rebuildCount() - layoutsBefore) / static_cast<double>(state.iterations());
    const PhysicsMark after = PhysicsMark::Now();
    const double frames = static_cast<double>(state.iterations());
    const double bullet = after.simulation - before.simulation;
    state.counters["fps"] = frames / wall;
    state.counters["engine_game_ms"] = 1e3 * (wall - bullet) / frames;
    state.counters["objects"] = static_cast<double>(AllLiveGameObjects().size());
    if (phases)
        for (int p = 0; p < static_cast<int>(FramePhaseTimer::Part::Count); ++p) {
            auto part = static_cast<FramePhaseTimer::Part>(p);
            state.counters[std::string("us_") + FramePhaseTimer::Name(part)] = 1e6 * timer.Seconds(part) / frames;
        }
    if (Renderer* r = Renderer::current()) state.counters["overlay_cmds"] = r->stats().overlayCommands;
}
constexpr int kMenuFrames = 2000;

static void BM_CoverFrame(benchmark::State& state) { MenuCase(state, "Cover", false); }
BENCHMARK(BM_CoverFrame)
    ->Iterations(kMenuFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_GarageFrame(benchmark::State& state) { MenuCase(state, "Garage", false); }
BENCHMARK(BM_GarageFrame)
    ->Iterations(kMenuFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

static void BM_GarageFramePhases(benchmark::State& state) { MenuCase(state, "Garage", true); }
BENCHMARK(BM_GarageFramePhases)
    ->Iterations(kMenuFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
