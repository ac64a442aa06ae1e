#pragma once
// The frame loop. One frame, in order:
//   input hooks; Start of new components; fixed steps (FixedUpdate, physics hooks, fixed-step
//   waits) catching up on game time at 0.02 s with the frame delta capped at 1/3 s; Start of
//   components made meanwhile; Update; routines, invokes and delayed calls; tween hooks;
//   LateUpdate; UI hooks (layout and events); render hooks; end-of-frame waits; deferred
//   destroys; background loads and scene activation.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

enum class FramePhase { Input, PhysicsStep, Tweens, UI, Render, FrameEnd };

class Engine {
public:
    static Engine& Get();

    // Installs the clock (a VirtualClock for --fixed-dt and tests) and resets frame time.
    void Init(std::unique_ptr<Clock> clock);
    Clock& clock();
    bool initialised() const { return clock_ != nullptr; }

    void RunFrame();
    int frameIndex() const;

    // Systems of the platform layer (input, physics, tweens, UI, renderer) hook into phases.
    // Lower `order` runs first. Returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);

    // Application quit: the loop ends after the current frame; quit listeners run once.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int AddQuitListener(std::function<void()> fn);
    void RemoveQuitListener(int id);
    void RunQuitListeners();

    // Destroys every object, scene, routine and hook state; the next Init starts afresh.
    void Shutdown();

    // For tests: a clean world on a virtual clock of `step` seconds per frame.
    void ResetForTests(double step = 1.0 / 60.0);
    VirtualClock* virtualClock();

private:
    Engine() = default;
    void RunHooks(FramePhase phase);
    struct Hook {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    std::unique_ptr<Clock> clock_;
    std::vector<Hook> hooks_;
    std::vector<std::pair<int, std::function<void()>>> quitListeners_;
    int nextId_ = 1;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quitListenersRan_ = false;
};

}  // namespace engine
