// parkrescue: opens a window and plays, or runs headless for tests and benchmarks.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/GameWiring.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler.
// The main loop reads it after each frame, so Ctrl+C still goes through the full shutdown.
volatile std::sig_atomic_t gStopSignal = 0;
void OnSignal(int) { gStopSignal = 1; }

// The environment variable wins; without a usable entry in it, the assets folder beside the
// executable is tried, then the built-in list if there is one. Lists are split at colons and empty
// parts skipped: /a::/b gives two roots.
std::vector<fs::path> AssetRoots(const char* argv0) {
    std::vector<fs::path> roots;
    auto split = [&](const std::string& list) {
        std::stringstream ss(list);
        std::string part;
        while (std::getline(ss, part, ':'))
            if (!part.empty()) roots.emplace_back(part);
    };
    if (const char* env = std::getenv("PARKRESCUE_ASSETS")) split(env);
    if (roots.empty()) {
        std::error_code ec;
        fs::path exe = fs::canonical("/proc/self/exe", ec);
        if (!ec && fs::is_directory(exe.parent_path() / "assets")) roots.push_back(exe.parent_path() / "assets");
#ifdef PR_DEFAULT_ASSETS
        if (roots.empty()) split(PR_DEFAULT_ASSETS);
#endif
    }
    (void)argv0;
    return roots;
}

fs::path DefaultProfileDir() {
    // A variable set to an empty text counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "parkrescue";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/parkrescue";
    return fs::temp_directory_path() / "parkrescue";
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto error = cl.Parse(argc, argv)) {
        std::fprintf(stderr, "parkrescue: %s\n\n%s", error->c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl.logFile.empty() && !Log::OpenFile(cl.logFile)) {
        std::fprintf(stderr, "parkrescue: cannot write the log file %s\n", cl.logFile.c_str());
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Engine& engine = Engine::Get();
    if (cl.fixedDt > 0) {
        auto clock = std::make_unique<VirtualClock>(cl.fixedDt);
        if (cl.dateUtcMs) clock->set_epochUtcMs(*cl.dateUtcMs);
        engine.Init(std::move(clock));
    } else {
        engine.Init(std::make_unique<SystemClock>());
    }
    // One seed repeats a run: the given one, else a fixed one under the virtual clock.
    if (cl.seed) Random::InitState(*cl.seed);
    else if (cl.fixedDt > 0) Random::InitState(Random::kDefaultSeed);
    else Random::InitFromEntropy();

    Resources::SetRoots(AssetRoots(argv[0]));
    fs::path profile = cl.profile.empty() ? DefaultProfileDir() : fs::path(cl.profile);
    // Opened before the wiring starts, because Start() reads the stored mode and may set the
    // current level.
    if (!PlayerPrefs::Open(profile)) Log::Error("The preference store could not be opened; progress is kept in memory until it opens");

    GameWiring wiring(cl);
    if (!wiring.Start()) {
        PlayerPrefs::Close();
        return 1;
    }

    // Under the virtual clock frames run back to back, since game time doesn't depend on how long
    // they take.
    const bool realTime = cl.fixedDt <= 0;
    const double frameBudget = 1.0 / 60.0;
    // --frames 0 skips the loop and goes straight to the shutdown.
    for (int frame = 0; cl.frames < 0 || frame < cl.frames; ++frame) {
        double begin = Time::realtimeSinceStartupAsDouble();
        engine.RunFrame();
        if (gStopSignal) engine.RequestQuit();
        if (engine.quitRequested()) break;
        if (realTime && !wiring.PacedByDisplay()) {
            double spent = Time::realtimeSinceStartupAsDouble() - begin;
            // A frame that took 4 ms sleeps for about 12.7 ms of its 16.7 ms; a slower one isn't
            // made up for later.
            if (spent < frameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        }
    }

    // Quit listeners run while the display, audio and preference store are still up; the log
    // closes last, so messages from the steps before it still reach the file.
    engine.RunQuitListeners();
    wiring.Stop();
    PlayerPrefs::Close();
    engine.Shutdown();
    Log::CloseFile();
    return 0;
}
