/*
 * A value type of four floats with mostly inline arithmetic; the remaining functions are declared
 * for the source file. Values flow freely between Vector2, Vector3 and Vector4 through implicit
 * conversions, so passing one where another is expected silently drops or zero-fills components.
 * In lengths, dot products and comparisons w counts exactly like x, y and z.
 */
#pragma once
// 4D vector (shader parameters, matrix columns, colours as numbers). Converts to and from Vector3
// and Vector2 (missing components 0). == is approximate (difference shorter than 1e-5).
#include <cmath>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/MathText.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Shared by normalized(), as the shortest length that still has a direction, and by ==, as the
    // tolerance.
    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    // At least x and y are required, so a single number never turns into a vector by accident.
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // Implicit, so a Vector3 fits wherever a Vector4 is expected. Since the reverse conversion
    // exists too, a mixed v4 + v3 matches the operators of both types equally well and does not
    // compile; convert one side explicitly.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    // Needed beside the Vector3 conversion because C++ applies at most one user-defined conversion
    // implicitly and would not go through Vector3.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // All four components count: (1, 1, 1, 1) has length 2. A w carried along from another use
    // therefore changes the length and the normalised result.
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Zero for a vector shorter than kEpsilon.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }
    // Unlike the constructor, this has no defaults, so z and w cannot be left out and keep no old
    // value.
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
    // Changes this vector, whereas the static Scale with two arguments leaves both inputs alone
    // and returns the product.
    void Scale(const Vector4& s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }
    // Exact comparison (== is approximate).
    constexpr bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    std::string ToString() const { return ToString(1); }
    std::string ToString(int decimals) const;
    std::string ToString(std::string_view format) const;  // "F2"

    // Zero for perpendicular vectors; Dot(v, v) is the squared length, which Project divides by.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Magnitude(const Vector4& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Project(const Vector4& a, const Vector4& b);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Chosen for each component separately, so the result may mix both inputs.
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
    // Dividing by 0 is not caught and yields infinite or NaN components.
    constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    // Lets the factor stand on the left as well; without it 2.0f * v would not compile.
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // The tolerance applies to the whole difference, not to each component: 0.000006 off in all
    // four is 0.000012 long and counts as unequal. Any NaN in the difference, including inf - inf,
    // also makes the vectors unequal.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Vector4& v);
// Test failures print full precision rather than the one-decimal text.
void PrintTo(const Vector4& v, std::ostream* os);

}  // namespace engine

// Must be seen before a Vector4 is first formatted through fmt, and must stay outside namespace
// engine.
template <>
struct fmt::formatter<engine::Vector4> : engine::MathValueFormatter<engine::Vector4> {};
