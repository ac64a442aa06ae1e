#pragma once
// Rotation as a unit quaternion, with the engine's conventions:
// - Euler angles are degrees applied Z first, then X, then Y (q = qY * qX * qZ);
// - eulerAngles() reads back x in [0, 90] or [270, 360), y and z in [0, 360), except that values
//   within 0.0057 degrees below 0 stay slightly negative instead of jumping to 360; at x = +-90
//   (gimbal lock) z reads 0 and y carries the whole turn about the vertical;
// - == is approximate: the rotations' dot product is above 1 - 1e-6 (q and -q are not ==);
// - a default-constructed quaternion is the identity (not the all-zero value).
#include <cmath>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/MathText.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees, order Z, X, Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    Vector3 eulerAngles() const;
    void set_eulerAngles(const Vector3& euler) { *this = Euler(euler); }

    // angle in degrees about axis (any length); the identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // angle in degrees in [0, 360], unit axis; the identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // A rotation whose forward (+z) is along forward and whose up is as close to upwards as it can be.
    // The identity for a zero forward; when forward is parallel to upwards it still faces forward
    // (the shortest turn from +z).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3(0.0f, 1.0f, 0.0f));
    // The shortest rotation turning fromDirection onto toDirection; the identity if either is zero. For
    // opposite directions it turns half way round an axis perpendicular to fromDirection.
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f)) {
        *this = LookRotation(view, up);
    }
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // The conjugate (the inverse of a unit quaternion).
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // The identity for a (nearly) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // Spherical interpolation the short way round.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation the short way round (faster, uneven speed).
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Exact comparison (== is approximate).
    constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    std::string ToString() const { return ToString(1); }
    std::string ToString(int decimals) const;
    std::string ToString(std::string_view format) const;  // "F2"

    // lhs * rhs applies rhs first, then lhs.
    friend constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    Quaternion& operator*=(const Quaternion& rhs) { return *this = *this * rhs; }
    // Rotates a point.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& p) {
        float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
    }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);
// Test failures print full precision rather than the one-decimal text.
void PrintTo(const Quaternion& q, std::ostream* os);

namespace detail {
// The rotation whose matrix has these orthonormal columns (right, up, forward).
Quaternion QuaternionFromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
}  // namespace detail

}  // namespace engine

template <>
struct fmt::formatter<engine::Quaternion> : engine::MathValueFormatter<engine::Quaternion> {};
