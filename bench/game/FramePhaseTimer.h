#pragma once
// Where a frame's time goes, without a profiler: marker hooks first and last in every hook phase
// of the frame take the time, and each stretch between two markers is added to the part of the
// frame it covers. Install after the game's own hooks exist; Begin() right before each frame and
// End() right after it.
//
//   FramePhaseTimer timer;
//   timer.Install();
//   for (...) { timer.Begin(); engine.RunFrame(); timer.End(); }
//   timer.Seconds(FramePhaseTimer::Part::Physics) / frames
#include <array>
#include <chrono>
#include <vector>

namespace engine {
enum class FramePhase;
}

class FramePhaseTimer {
public:
    enum class Part {
        Input,          // input hooks (SDL pump, input layers, UI input bridge)
        FixedUpdate,    // Starts and the components' FixedUpdate, up to the physics hooks
        Physics,        // the physics hooks (sync, simulation, write-back, callbacks)
        Update,         // fixed-step waits, Starts, Update, routines and delayed calls
        Tweens,         // tween hooks
        LateUpdate,     // LateUpdate
        UI,             // UI hooks (layout, events, draw lists)
        Render,         // render hooks (the null renderer gathering draws)
        FrameEnd,       // end-of-frame waits, deferred destroys, loads, frame-end hooks
        Count
    };
    static const char* Name(Part part);

    FramePhaseTimer() = default;
    ~FramePhaseTimer();
    FramePhaseTimer(const FramePhaseTimer&) = delete;
    FramePhaseTimer& operator=(const FramePhaseTimer&) = delete;

    void Install();
    void Uninstall();

    void Begin();
    void End();
    void Reset();

    double Seconds(Part part) const { return seconds_[static_cast<int>(part)]; }

private:
    using Clock = std::chrono::steady_clock;
    void Mark(Part closes);
    void AddMarkers(engine::FramePhase phase, Part before, Part inside);

    std::vector<int> hooks_;
    std::array<double, static_cast<int>(Part::Count)> seconds_{};
    Clock::time_point last_;
    bool running_ = false;
};
