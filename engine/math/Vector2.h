/*
 * A plain value type of two floats: the short operations are inline and the longer ones are only
 * declared here. An instance holds nothing but its components, so copies are independent. On an
 * instance, Normalize, Set, Scale and the compound assignments change the vector in place, while
 * the static Scale and the binary operators return a new one. The stream, test and fmt printers
 * stand outside the struct, where those libraries look for them.
 */
#pragma once
// 2D vector with the engine's vocabulary: == is approximate (difference shorter than
// 1e-5), angles are in degrees, ToString prints one decimal, "(1.0, 2.0)".
#include <cmath>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/MathText.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // This is a length, so code that works on squared lengths has to compare against its square,
    // as operator== does.
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // (3, 4) gives sqrt(9 + 16) = 5. The squares overflow to infinity once a component passes
    // roughly 1.8e19, even though the true length would still fit in a float.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; the limit must then be squared too, so
    // "longer than 5" becomes "greater than 25".
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero for a vector shorter than kEpsilon.
    Vector2 normalized() const;
    // A vector too short to have a direction becomes zero here, so the old value is lost.
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { x = newX; y = newY; }
    void Scale(const Vector2& s) { x *= s.x; y *= s.y; }
    // Exact comparison (== is approximate).
    constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

    std::string ToString() const { return ToString(1); }
    std::string ToString(int decimals) const;
    std::string ToString(std::string_view format) const;  // "F2"

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Magnitude(const Vector2& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static float Distance(const Vector2& a, const Vector2& b);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // A quarter turn counter-clockwise that keeps the length: right (1, 0) becomes (0, 1), which
    // is up.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result can be neither input: the Min of (1, 5) and (3, 2) is (1,
    // 2).
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Without deltaTime: the frame's delta time (Mathf::SetDeltaTimeSource).
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    // There is no check for d == 0; the components then become infinite or NaN.
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    // Component-wise (2D vectors allow it).
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // A zero component in b makes that component of the result infinite or NaN and leaves the
    // other one intact.
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // Not transitive: a can equal b and b equal c while a differs from c, so it does not suit
    // hashing or sorted keys. Two vectors with the same infinite component compare unequal,
    // because inf - inf is NaN; Equals treats them as equal.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
    // As the plain negation of ==, this is true whenever a component is NaN, even for a vector
    // compared with itself.
    friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Vector2& v);
// Test failures print full precision rather than the one-decimal text.
void PrintTo(const Vector2& v, std::ostream* os);

}  // namespace engine

// A specialisation has to sit outside namespace engine and be visible before the first fmt call
// that formats a Vector2, which is why it belongs in the header.
template <>
struct fmt::formatter<engine::Vector2> : engine::MathValueFormatter<engine::Vector2> {};
