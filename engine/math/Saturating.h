#pragma once
// Arithmetic on saved counters (money, stars, launch counts): a value read back from a file can sit
// at any point of its range, so every sum and product is held at the type's limits instead of
// overflowing, and float results are brought back into range before becoming counts.
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T SaturatingMul(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// A float as an integer count: truncated toward zero, held to T's range, NaN as zero.
template <class T>
T SaturatingCast(double value) {
    static_assert(std::is_integral_v<T>);
    if (std::isnan(value)) return T(0);
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// Adds a reward (b >= 0) or a cost (b < 0) to a saved amount. A cost never takes an amount that
// is already negative (a damaged or edited file) further down: it stays as it was.
template <class T>
constexpr T SaturatingCredit(T amount, T change) {
    if (change < 0 && amount < 0) return amount;
    return SaturatingAdd(amount, change);
}

}  // namespace engine
