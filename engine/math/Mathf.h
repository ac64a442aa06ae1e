#pragma once
// Scalar maths with the engine's rules, which the game's feel depends on: Sign(0) is 1,
// Round rounds halves to even, angles wrap the short way, Repeat and PingPong work for negative
// time, SmoothDamp never overshoots.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // Min, Max and Clamp take ints or floats as overload pairs; a mix gives a float
    // (Clamp(x, 0, 1) with a float x is the float version).
    template <class... T>
    using Number = std::conditional_t<(std::is_floating_point_v<T> || ...), float, int>;

    template <class A, class B, class C>
        requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && std::is_arithmetic_v<C>
    static constexpr Number<A, B, C> Clamp(A value, B min, C max) {
        using R = Number<A, B, C>;
        R v = static_cast<R>(value), lo = static_cast<R>(min), hi = static_cast<R>(max);
        if (v < lo) v = lo;
        else if (v > hi) v = hi;
        return v;
    }
    static constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    template <class A, class B>
        requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr Number<A, B> Min(A a, B b) {
        using R = Number<A, B>;
        return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    template <class A, class B>
        requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr Number<A, B> Max(A a, B b) {
        using R = Number<A, B>;
        return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    // Of an empty list: 0.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    // Abs of the lowest int saturates at the highest instead of overflowing.
    template <class T>
        requires std::is_arithmetic_v<T>
    static Number<T> Abs(T value) {
        using R = Number<T>;
        if constexpr (std::is_same_v<R, int>) {
            int v = static_cast<int>(value);
            if (v == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
            return v < 0 ? -v : v;
        } else {
            return std::fabs(static_cast<float>(value));
        }
    }
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour: Round(2.5) == 2, Round(3.5) == 4.
    static float Round(float f);
    // Out-of-range results saturate at the int limits and NaN gives 0, never undefined behaviour.
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Interpolates the short way round: LerpAngle(350, 10, 0.5) == 360.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length], also for negative t.
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);
    static bool Approximately(float a, float b);

    // Critically damped spring towards target. Without a deltaTime it uses the frame's delta time
    // (see SetDeltaTimeSource). With a zero deltaTime nothing moves.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // 0 and negative numbers are not powers of two.
    static bool IsPowerOfTwo(int value);
    // The smallest power of two >= value (1 for value <= 1), capped at 2^30.
    static int NextPowerOfTwo(int value);
    // The nearest power of two; a value half way goes up (3 -> 4). 1 for value <= 1.
    static int ClosestPowerOfTwo(int value);

    // Where SmoothDamp calls without a deltaTime read the frame's delta time. The engine's frame
    // clock registers itself at start-up; until then no time passes (0).
    using DeltaTimeSource = float (*)();
    static void SetDeltaTimeSource(DeltaTimeSource source);
    static float DefaultDeltaTime();
};

}  // namespace engine
