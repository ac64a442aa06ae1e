#include "engine/math/Quaternion.h"

#include <algorithm>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Pitch this close to +-90 degrees (cos below 1e-5, about 0.0006 degrees) is gimbal lock: yaw and roll
// turn about the same axis and their split is float noise, so the whole turn goes to y. Any closer
// to 90 than a float quaternion can tell apart reads the same way; the rotation rebuilt from the
// angles is off by at most about 0.002 degrees.
constexpr double kGimbalCos = 1e-5;

struct Quat {
    double x, y, z, w;
};

Quat Normalized(const Quaternion& q) {
    double n = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (n < 1e-30) return {0, 0, 0, 1};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion ToFloat(const Quat& q) {
    return Quaternion(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
                      static_cast<float>(q.w));
}

Quaternion NormalizedFloat(double x, double y, double z, double w) {
    double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-30) return Quaternion::identity();
    return ToFloat({x / n, y / n, z / n, w / n});
}

// Degrees into the range eulerAngles reports: a sliver below zero stays put, so that a value that
// is "really" 0 does not read as 359.99.
float MakePositive(double degrees) {
    const double negativeFlip = -0.0001 * kRad2Deg;
    const double positiveFlip = 360.0 + negativeFlip;
    if (degrees < negativeFlip) degrees += 360.0;
    else if (degrees > positiveFlip) degrees -= 360.0;
    return static_cast<float>(degrees) + 0.0f;  // no -0
}

}  // namespace

namespace detail {
Quaternion QuaternionFromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    double m00 = right.x, m10 = right.y, m20 = right.z;
    double m01 = up.x, m11 = up.y, m21 = up.z;
    double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    double trace = m00 + m11 + m22;
    // Divide by the largest of the four terms for accuracy.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        return NormalizedFloat((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s);
    }
    if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return NormalizedFloat(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return NormalizedFloat((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return NormalizedFloat((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s);
}
}  // namespace detail

Quaternion Quaternion::Euler(float x, float y, float z) {
    // qY * qX * qZ, expanded.
    double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    return ToFloat({cy * sx * cz + sy * cx * sz,
                    sy * cx * cz - cy * sx * sz,
                    cy * cx * sz - sy * sx * cz,
                    cy * cx * cz + sy * sx * sz});
}

Vector3 Quaternion::eulerAngles() const {
    Quat q = Normalized(*this);
    // The rotation matrix entries the decomposition of R = Ry * Rx * Rz needs.
    double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    double m01 = 2.0 * (q.x * q.y - q.w * q.z);
    double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    double sinX = -m12;
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(sinX, cosX), ey, ez;
    if (cosX > kGimbalCos) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else if (sinX > 0.0) {
        ey = std::atan2(m01, m00);  // looking straight down: y - z
        ez = 0.0;
    } else {
        ey = std::atan2(-m01, m00);  // straight up: y + z
        ez = 0.0;
    }
    return {MakePositive(ex * kRad2Deg), MakePositive(ey * kRad2Deg), MakePositive(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    double mag = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (mag <= 0.000001) return identity();
    double half = angle * kDeg2Rad * 0.5;
    double s = std::sin(half) / mag;
    return ToFloat({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quat q = Normalized(*this);
    double w = std::clamp(q.w, -1.0, 1.0);
    angle = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
    double s = std::sqrt(1.0 - w * w);
    if (s < 1e-7) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    float mag = forward.magnitude();
    if (mag < Vector3::kEpsilon) return identity();
    Vector3 z = forward / mag;
    Vector3 x = Vector3::Cross(upwards, z);
    float xMag = x.magnitude();
    if (xMag < Vector3::kEpsilon) return FromToRotation(Vector3::forward(), z);
    x = x / xMag;
    return detail::QuaternionFromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    // In double throughout: near-opposite directions leave only tiny differences to work with.
    auto length = [](const Vector3& v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); };
    double fromMag = length(fromDirection), toMag = length(toDirection);
    if (fromMag < Vector3::kEpsilon || toMag < Vector3::kEpsilon) return identity();
    double fx = fromDirection.x / fromMag, fy = fromDirection.y / fromMag, fz = fromDirection.z / fromMag;
    double tx = toDirection.x / toMag, ty = toDirection.y / toMag, tz = toDirection.z / toMag;
    double dot = fx * tx + fy * ty + fz * tz;
    if (dot < -1.0 + 1e-12) {
        // Opposite (to float precision): half a turn about a perpendicular axis, its largest
        // component positive.
        Vector3 axis = detail::PerpendicularTo(Vector3(float(fx), float(fy), float(fz)));
        float ax = std::fabs(axis.x), ay = std::fabs(axis.y), az = std::fabs(axis.z);
        float largest = ax >= ay && ax >= az ? axis.x : (ay >= az ? axis.y : axis.z);
        if (largest < 0) axis = -axis;
        return Quaternion(axis.x, axis.y, axis.z, 0.0f);
    }
    // Half-way quaternion: axis from the cross product, w from 1 + cos.
    return NormalizedFloat(fy * tz - fz * ty, fz * tx - fx * tz, fx * ty - fy * tx, 1.0 + dot);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double dot = ax * bx + ay * by + az * bz + aw * bw;
    if (dot < 0.0) {  // the other sign of b is the nearer way round
        bx = -bx; by = -by; bz = -bz; bw = -bw;
        dot = -dot;
    }
    double wa, wb;
    if (dot > 0.9995) {  // nearly the same: lerp avoids dividing by a tiny sine
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(std::min(dot, 1.0));
        double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return NormalizedFloat(ax * wa + bx * wb, ay * wa + by * wb, az * wa + bz * wb, aw * wa + bw * wb);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    double u = 1.0 - t;
    return NormalizedFloat(a.x * u + sign * b.x * t, a.y * u + sign * b.y * t, a.z * u + sign * b.z * t,
                           a.w * u + sign * b.w * t);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString(int decimals) const {
    return "(" + MathText::Fixed(x, decimals) + ", " + MathText::Fixed(y, decimals) + ", " +
           MathText::Fixed(z, decimals) + ", " + MathText::Fixed(w, decimals) + ")";
}

std::string Quaternion::ToString(std::string_view format) const {
    return ToString(MathText::DecimalsFromFormat(format, 1));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }

void PrintTo(const Quaternion& q, std::ostream* os) { *os << fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }

}  // namespace engine
