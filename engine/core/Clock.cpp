#include "engine/core/Clock.h"

namespace engine {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SystemClock::BeginFrame() {
    double now = RealtimeSinceStartup();
    double dt = first_ ? 0.0 : now - lastFrame_;
    first_ = false;
    lastFrame_ = now;
    return dt < 0 ? 0 : dt;
}

int64_t SystemClock::UtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::LocalTime() const {
    std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

VirtualClock::VirtualClock(double step, int64_t epochUtcMs) : step_(step), epochMs_(epochUtcMs) {}

double VirtualClock::BeginFrame() {
    // The first frame has no delta, as with the real clock; every later one exactly `step`.
    if (first_) {
        first_ = false;
        return 0.0;
    }
    now_ += step_;
    return step_;
}

int64_t VirtualClock::UtcMilliseconds() const { return epochMs_ + static_cast<int64_t>(now_ * 1000.0); }

std::tm VirtualClock::LocalTime() const {
    // The virtual calendar is read as UTC so that runs agree whatever the machine's zone.
    std::time_t t = static_cast<std::time_t>(UtcMilliseconds() / 1000);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

}  // namespace engine
