#pragma once
// Frame time as game code reads it. Game time is scaled by the time scale; unscaled and real
// time are not. The time scale is written only by the time-scale arbiter of the framework.
#include <cstdint>
#include <ctime>

namespace engine {

class Clock;

class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void set_fixedDeltaTime(float v) { fixedDeltaTime_ = v; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static double fixedTimeAsDouble() { return fixedTime_; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    static int64_t UtcMilliseconds();
    static std::tm LocalTime();

    static Clock& clock();

private:
    friend class Engine;
    friend class World;
    static double time_, unscaledTime_, fixedTime_;
    static float deltaTime_, unscaledDeltaTime_, fixedDeltaTime_, maximumDeltaTime_, timeScale_;
    static int frameCount_;
    static bool inFixedStep_;
};

}  // namespace engine
