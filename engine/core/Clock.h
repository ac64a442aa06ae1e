#pragma once
// The one source of time. A real clock reads the wall clock; a virtual clock (tests, --fixed-dt)
// advances by exactly the fixed delta each frame and never reads it.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since start-up.
    virtual double RealtimeSinceStartup() const = 0;
    // Called once at the start of each frame; returns the raw (unscaled, uncapped) frame delta.
    virtual double BeginFrame() = 0;
    // Milliseconds since 1970 UTC.
    virtual int64_t UtcMilliseconds() const = 0;
    // Local calendar time.
    virtual std::tm LocalTime() const = 0;
    virtual bool IsVirtual() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double RealtimeSinceStartup() const override;
    double BeginFrame() override;
    int64_t UtcMilliseconds() const override;
    std::tm LocalTime() const override;
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point start_;
    double lastFrame_ = 0;
    bool first_ = true;
};

// Advances by `step` seconds per frame. Its calendar starts at a fixed moment (settable), so a
// run gives the same result on any machine on any day.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double step, int64_t epochUtcMs = 1767225600000 /* 2026-01-01 00:00 UTC */);
    double RealtimeSinceStartup() const override { return now_; }
    double BeginFrame() override;
    int64_t UtcMilliseconds() const override;
    std::tm LocalTime() const override;
    bool IsVirtual() const override { return true; }

    void set_step(double s) { step_ = s; }
    double step() const { return step_; }
    // Moves real time on without a frame (tests of real-time clocks, day changes).
    void Advance(double seconds) { now_ += seconds; }
    void set_epochUtcMs(int64_t ms) { epochMs_ = ms; }

private:
    double step_;
    double now_ = 0;
    int64_t epochMs_;
    bool first_ = true;
};

}  // namespace engine
