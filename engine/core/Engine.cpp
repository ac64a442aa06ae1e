/*
 * Drives one frame at a time: it reads the clock, updates the shared Time values, then steps the
 * world, scheduler, hooks and scene loads in a fixed order. Fixed steps draw on an accumulator
 * that carries unused game time into the next frame. Init sets the clock and time state, while
 * Shutdown empties the world and the hook and listener lists but leaves the clock in place.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

Engine& Engine::Get() {
    static Engine* e = new Engine();
    return *e;
}

void Engine::Init(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    Time::time_ = Time::unscaledTime_ = Time::fixedTime_ = 0;
    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
    Time::frameCount_ = 0;
    Time::timeScale_ = 1;
    Time::inFixedStep_ = false;
    fixedAccumulator_ = 0;
    quitRequested_ = false;
    quitListenersRan_ = false;
    // SmoothDamp without an explicit delta uses the frame's.
    Mathf::SetDeltaTimeSource(&Time::deltaTime);
}

Clock& Engine::clock() {
    // A frame run before Init falls back to the real clock.
    if (!clock_) clock_ = std::make_unique<SystemClock>();
    return *clock_;
}

// Null when the installed clock is a real one, or when there is none yet.
VirtualClock* Engine::virtualClock() { return dynamic_cast<VirtualClock*>(clock_.get()); }

int Engine::frameIndex() const { return Time::frameCount_; }

int Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    int id = nextId_++;
    hooks_.push_back({id, phase, order, std::move(fn)});
    // The stable sort keeps hooks of equal order in the sequence they were added.
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // A hook may add or remove hooks; walk a snapshot.
    std::vector<std::function<void()>> run;
    for (auto& h : hooks_)
        if (h.phase == phase) run.push_back(h.fn);
    for (auto& fn : run) fn();
}

int Engine::AddQuitListener(std::function<void()> fn) {
    int id = nextId_++;
    quitListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveQuitListener(int id) {
    std::erase_if(quitListeners_, [id](const auto& p) { return p.first == id; });
}

void Engine::RunQuitListeners() {
    if (quitListenersRan_) return;
    // Set before the listeners run, so a listener that calls back in here returns at once. The
    // loop walks a copy, which lets listeners add or remove entries.
    quitListenersRan_ = true;
    for (auto& [id, fn] : std::vector(quitListeners_)) fn();
}

void Engine::RunFrame() {
    Clock& c = clock();
    double raw = c.BeginFrame();
    ++Time::frameCount_;
    // The cap applies before timeScale and only to game time: with a cap of 1/3 and scale 1, a raw
    // delta of 0.5 gives deltaTime 0.333 but unscaledDeltaTime 0.5.
    float capped = static_cast<float>(std::min<double>(raw, Time::maximumDeltaTime_));
    Time::unscaledDeltaTime_ = static_cast<float>(raw);
    Time::unscaledTime_ += raw;
    Time::deltaTime_ = capped * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    World& w = World::Get();
    Scheduler& s = Scheduler::Get();
    RunHooks(FramePhase::Input);
    w.RunStarts();

    // Fixed steps catch up with game time; a long frame was capped above, so at most
    // maximumDeltaTime worth of steps run.
    fixedAccumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    // A step of zero would never drain the accumulator, hence the first test. The small tolerance
    // counts a step that falls short only by rounding. With 0.05 accumulated and a step of 0.02,
    // two steps run and 0.01 stays for later.
    while (step > 0 && fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        w.RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep);
        s.RunFixedStepWaits();
        Time::inFixedStep_ = false;
        w.RunStarts();
    }

    w.RunStarts();
    w.RunUpdate();
    s.RunRoutinesAndDelayedCalls();
    RunHooks(FramePhase::Tweens);
    w.RunLateUpdate();
    RunHooks(FramePhase::UI);
    RunHooks(FramePhase::Render);
    s.RunEndOfFrame();
    w.RunDestroys();
    SceneManager::AdvanceLoads();
    SceneManager::ActivatePending();
    // Runs again so that destroys requested during scene activation do not wait for the next
    // frame.
    w.RunDestroys();
    RunHooks(FramePhase::FrameEnd);
}

void Engine::Shutdown() {
    World::Get().Reset();
    SceneManager::Reset();
    Scheduler::Get().Clear();
    hooks_.clear();
    quitListeners_.clear();
}

void Engine::ResetForTests(double step) {
    Shutdown();
    Init(std::make_unique<VirtualClock>(step));
}

}  // namespace engine
