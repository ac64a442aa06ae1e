/*
 * Runs the whole game in-process at a fixed frame time, so that benchmarks can step it frame by
 * frame. The constructor resets the process-wide state, starts the engine on a virtual clock,
 * opens preferences in a new temporary folder and starts the game wiring; the destructor undoes
 * this. Failures are not thrown but kept as text in error_, and each settle method checks ok()
 * before it steps frames towards its goal. Engine, preferences and level rule are singletons, so
 * two instances must not be alive at once.
 */
#include "bench/game/HeadlessGame.h"

#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/vehicle/CarController.h"
#include "framework/data/GDEDataExtensions.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/Helicopter.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Splits the build-time list at colons and drops empty pieces, so "a::b" gives the two roots a and
// b.
std::vector<fs::path> BuildAssetRoots() {
    std::vector<fs::path> roots;
    std::stringstream ss(PR_DEFAULT_ASSETS);
    std::string part;
    while (std::getline(ss, part, ':'))
        if (!part.empty()) roots.emplace_back(part);
    return roots;
}

fs::path FreshProfileDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("parkrescue-gamebench-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns true only if it made the folder itself, so an existing one is
        // never adopted and later deleted. After 16 failed tries the empty path signals failure.
        if (fs::create_directory(p, ec)) return p;
    }
    return {};
}

}  // namespace

HeadlessGame::HeadlessGame(int level, const std::string& scene, const std::vector<fs::path>& extraRoots) {
    // Progress and records from an earlier run in this process must not leak into this one.
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    GDEDataExtensions::ResetForTests();

    Engine& engine = Engine::Get();
    engine.Shutdown();
    // The same kFrameSeconds goes to the clock here and to options_.fixedDt below; the two must
    // agree.
    engine.Init(std::make_unique<VirtualClock>(kFrameSeconds));
    std::vector<fs::path> roots = extraRoots;
    // The range-for keeps the returned temporary vector alive for the whole loop, so moving its
    // paths out is valid. Roots from extraRoots stay ahead of these in the list.
    for (fs::path& root : BuildAssetRoots()) roots.push_back(std::move(root));
    Resources::SetRoots(roots);

    profile_ = FreshProfileDir();
    if (profile_.empty()) {
        error_ = "no temporary profile folder";
        // Returning here leaves wiring_ null, which the destructor allows for.
        return;
    }
    if (!PlayerPrefs::Open(profile_)) {
        error_ = "the preference store could not be opened";
        return;
    }

    options_.headless = true;
    options_.fixedDt = kFrameSeconds;
    options_.scene = scene;
    options_.level = level;
    options_.profile = profile_.string();
    wiring_ = std::make_unique<GameWiring>(options_);
    if (!wiring_->Start()) error_ = "the game wiring did not start";
}

HeadlessGame::~HeadlessGame() {
    Engine& engine = Engine::Get();
    // Quit listeners run while the wiring, the preferences and the engine are still up. The store
    // is closed before its folder is removed below.
    engine.RunQuitListeners();
    if (wiring_) wiring_->Stop();
    PlayerPrefs::Close();
    engine.Shutdown();
    PlayerPrefs::DeleteAll();
    if (!profile_.empty()) {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        fs::remove_all(profile_, ec);
    }
}

void HeadlessGame::RunFrame() {
    Engine::Get().RunFrame();
    ++frames_;
}

// Looked up afresh on each call and null until the level rule exists and has its vehicle, which
// need not have a CarController.
GameObject* HeadlessGame::car() const {
    CarParkGameRule* rule = CarParkGameRule::single.get();
    return rule ? rule->userCar.get() : nullptr;
}

CarController* HeadlessGame::carController() const {
    GameObject* c = car();
    return c ? c->GetComponent<CarController>() : nullptr;
}

bool HeadlessGame::SettleUntilHovering(int limitFrames, int climbFrames) {
    if (!ok()) return false;
    auto helicopter = [] {
        CarParkGameRule* rule = CarParkGameRule::single.get();
        GameObject* vehicle = rule ? rule->userCar.get() : nullptr;
        return vehicle ? vehicle->GetComponent<Helicopter>() : nullptr;
    };
    // Both waits share i, so limitFrames bounds them together: with a limit of 1000 and control
    // seen at i = 400, 600 frames remain for the take-off. The climb and coasting frames come on
    // top.
    int i = 0;
    for (; i < limitFrames; ++i) {
        RunFrame();
        Helicopter* h = helicopter();
        if (h && h->isCanUse) break;
    }
    if (i == limitFrames) {
        error_ = "control was never handed to the helicopter";
        return false;
    }
    engine::InputSystem::InjectKey(engine::KeyCode::W, true);
    // Running out of frames here sets no error; W is still released below and the final state
    // check decides.
    for (; i < limitFrames; ++i) {
        RunFrame();
        Helicopter* h = helicopter();
        if (h && h->state == HelicoperState::Fly) break;
    }
    for (int k = 0; k < climbFrames; ++k) RunFrame();
    engine::InputSystem::InjectKey(engine::KeyCode::W, false);
    for (int k = 0; k < 180; ++k) RunFrame();  // the climb coasts out
    Helicopter* h = helicopter();
    if (!h || h->state != HelicoperState::Fly) {
        error_ = "the helicopter did not take off";
        return false;
    }
    return true;
}

bool HeadlessGame::SettleOnScene(const std::string& scene, int frames) {
    if (!ok()) return false;
    // Always runs the full count and checks only the last state, so a scene that was active just
    // in passing does not pass.
    for (int i = 0; i < frames; ++i) RunFrame();
    Scene* active = SceneManager::GetActiveScene();
    if (!active || active->name() != scene) {
        error_ = "the active scene is " + (active ? active->name() : std::string("none")) + ", not " + scene;
        return false;
    }
    return true;
}

bool HeadlessGame::SettleUntilControllable(int limitFrames, int restFrames) {
    if (!ok()) return false;
    for (int i = 0; i < limitFrames; ++i) {
        RunFrame();
        CarParkGameRule* rule = CarParkGameRule::single.get();
        if (rule && rule->userCar && rule->VehicleIsControllable()) {
            // The rest frames are not counted against limitFrames, and control is not checked
            // again after them.
            for (int k = 0; k < restFrames; ++k) RunFrame();
            return true;
        }
    }
    CarParkGameRule* rule = CarParkGameRule::single.get();
    error_ = !rule ? "the play scene's level rule never appeared"
                   : !rule->userCar ? "the level never placed its vehicle" : "control was never handed over";
    return false;
}

bool HeadlessGame::SettleUntilDriving(int limitFrames, int restFrames) {
    if (!ok()) return false;
    for (int i = 0; i < limitFrames; ++i) {
        RunFrame();
        CarParkGameRule* rule = CarParkGameRule::single.get();
        // Stricter than SettleUntilControllable: a vehicle without a CarController uses up the
        // whole limit and then fails.
        if (rule && rule->VehicleIsControllable() && carController()) {
            for (int k = 0; k < restFrames; ++k) RunFrame();
            return true;
        }
    }
    // Names the first stage not reached. The vehicle is tested before its controller because
    // carController() is null in both cases.
    CarParkGameRule* rule = CarParkGameRule::single.get();
    if (!rule) error_ = "the play scene's level rule never appeared";
    else if (!rule->userCar) error_ = "the level never spawned the car";
    else if (!carController()) error_ = "the spawned vehicle has no car controller";
    else error_ = "control was never handed to the car";
    return false;
}
