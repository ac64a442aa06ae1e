/*
 * Implements the scalar helpers that need special cases or several steps. Float-to-int conversions
 * go through SaturatingInt, and both rounding methods share RoundHalfToEven. The angle methods
 * rest on DeltaAngle, which turns a target into a signed short-way offset, so an interpolated
 * angle may lie outside 0..360. Damping calls without a deltaTime read one process-wide source,
 * and the caller carries the velocity from one call to the next.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

Mathf::DeltaTimeSource g_deltaTimeSource = nullptr;

// The bounds are compared in double, where both int limits are exact, before the cast, because
// converting an out-of-range double to int is undefined.
int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A tie is settled by the parity of the lower neighbour: -2.5 has lower -3, which is odd, so the
// result is -2.
double RoundHalfToEven(double v) {
    double lower = std::floor(v);
    double diff = v - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values)
        if (v < m) m = v;
    return m;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values)
        if (v > m) m = v;
    return m;
}

int Mathf::Min(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::min(values); }
int Mathf::Max(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::max(values); }

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    return static_cast<float>(RoundHalfToEven(f));
}

int Mathf::FloorToInt(float f) { return SaturatingInt(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return SaturatingInt(std::ceil(static_cast<double>(f))); }
int Mathf::RoundToInt(float f) { return std::isfinite(f) ? SaturatingInt(RoundHalfToEven(f)) : SaturatingInt(f); }

float Mathf::InverseLerp(float a, float b, float value) {
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
}

// Repeat(-30, 360): floor(-0.083) is -1, giving 330. The clamp catches rounding that lands just
// outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // current + delta stands for target on the short way, so 350 towards 10 by 15 gives 365, not
    // 5.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance is relative, a millionth of the larger magnitude. The Epsilon term keeps it
    // above zero, so two zeros pass the strict comparison.
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, DefaultDeltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Critically damped spring, integrated with a rational approximation of exp(-omega * dt).
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // With smoothTime 0.5 and deltaTime 0.1, x is 0.4 and decay about 0.670, close to exp(-0.4).
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    // Limiting the distance to maxSpeed * smoothTime limits the speed. target then moves closer to
    // current, which is why originalTarget is kept for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: land on the target and stop there. (The stop is a plain 0 rather than
    // (output - target) / deltaTime, which is 0 anyway and NaN when no time passed.)
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, DefaultDeltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Aims at the equivalent of target nearest to current: 350 to 10 heads for 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    if (value > (1 << 30)) return 1 << 30;
    // Subtracting 1 first keeps exact powers: 16 becomes 15 and returns 16, while 17 becomes 16,
    // fills to 31 and returns 32.
    unsigned v = static_cast<unsigned>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    int next = NextPowerOfTwo(value);
    int previous = next >> 1;
    // Exact powers also leave here, as next then equals value.
    if (value >= next) return next;  // capped: value beyond 2^30
    return value - previous < next - value ? previous : next;
}

void Mathf::SetDeltaTimeSource(DeltaTimeSource source) { g_deltaTimeSource = source; }

float Mathf::DefaultDeltaTime() { return g_deltaTimeSource ? g_deltaTimeSource() : 0.0f; }

}  // namespace engine
