/*
 * Holds the static storage behind the frame-time values, with their starting values, and forwards
 * real-time and calendar queries to the clock owned by the engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace engine {

double Time::time_ = 0, Time::unscaledTime_ = 0, Time::fixedTime_ = 0;
// A fixed step of 0.02 s gives 50 steps per second.
float Time::deltaTime_ = 0, Time::unscaledDeltaTime_ = 0, Time::fixedDeltaTime_ = 0.02f,
      Time::maximumDeltaTime_ = 1.0f / 3.0f, Time::timeScale_ = 1;
int Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;

Clock& Time::clock() { return Engine::Get().clock(); }
float Time::realtimeSinceStartup() { return static_cast<float>(clock().RealtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() { return clock().RealtimeSinceStartup(); }
int64_t Time::UtcMilliseconds() { return clock().UtcMilliseconds(); }
std::tm Time::LocalTime() { return clock().LocalTime(); }

}  // namespace engine
