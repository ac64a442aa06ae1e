/*
 * Computes a speed-dependent steering lock and moves a normalised steering value towards the input
 * at a limited rate. Lock is stateless; Step keeps its progress in value_.
 */
#include "engine/vehicle/CarSteering.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CarSteering::Lock(float speedKmh, float lowSpeedLock, float highSpeedShare, float atSpeedKmh) {
    if (!std::isfinite(lowSpeedLock)) return 0;
    float share = std::clamp(std::isfinite(highSpeedShare) ? highSpeedShare : 1.f, 0.f, 1.f);
    float t = atSpeedKmh > 0 ? std::clamp(std::fabs(speedKmh) / atSpeedKmh, 0.f, 1.f) : 1.f;
    // A 35 degree lock with share 0.4 at half of atSpeedKmh gives 35 * (1 - 0.6 * 0.5) = 24.5.
    return lowSpeedLock * (1 + (share - 1) * t);
}

float CarSteering::Step(float target, float dt, float rate) {
    target = std::isfinite(target) ? std::clamp(target, -1.f, 1.f) : 0.f;
    if (rate <= 0 || !std::isfinite(rate)) {
        value_ = target;
        return value_;
    }
    float maxStep = rate * std::max(dt, 0.f);
    // Returning to centre is quicker than turning in: the wheel self-centres.
    bool returning = std::fabs(target) < std::fabs(value_) || target * value_ < 0;
    // At rate 2 and dt 0.1 the step grows from 0.2 to 0.3.
    if (returning) maxStep *= 1.5f;
    float d = std::clamp(target - value_, -maxStep, maxStep);
    value_ += d;
    return value_;
}

}  // namespace engine
