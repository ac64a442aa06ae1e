/*
 * Implements the longer Vector3 operations: text, angles, interpolation, limited steps, projection
 * and a damped spring. The rotating functions share one pattern: split a vector into unit
 * direction and length, turn the direction with RotateAbout, then scale it by a separately
 * computed length. Near-parallel and near-opposite inputs branch off first, because their cross
 * product gives no usable axis. The functions keep no state between calls; SmoothDamp hands its
 * state back through currentVelocity.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <ostream>

namespace engine {

namespace {

// v turned by angle radians about the unit axis, in the same sense as Quaternion::AngleAxis.
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' rotation formula; the axis must have length 1 or the result is distorted. Turning
    // forward (0, 0, 1) by PI / 2 about up leaves only Cross(up, forward), which is right (1, 0,
    // 0).
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Moves a length towards another by at most maxDelta.
float MoveLength(float from, float to, float maxDelta) {
    // Going from 5 towards 2 with maxDelta 1 gives 4, and with maxDelta 10 it stops at 2. A
    // negative maxDelta moves away from the goal.
    float delta = to - from;
    return delta > 0.0f ? from + std::min(delta, maxDelta) : from - std::min(-delta, maxDelta);
}

}  // namespace

namespace detail {
Vector3 PerpendicularTo(const Vector3& v) {
    // The smallest component of a unit vector is at most about 0.58, so the cross product with
    // that axis is at least about 0.82 long and can be normalised. Right is picked only when x is
    // strictly the smallest; ties fall to up or forward.
    float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    Vector3 axis = ax < ay ? (ax < az ? Vector3::right() : Vector3::forward())
                           : (ay < az ? Vector3::up() : Vector3::forward());
    return Vector3::Cross(v, axis).normalized();
}
}  // namespace detail

Vector3 Vector3::normalized() const {
    float mag = magnitude();
    // A NaN length fails this test as well and so also yields zero.
    if (mag > kEpsilon) return *this / mag;
    return zero();
}

std::string Vector3::ToString(int decimals) const {
    return "(" + MathText::Fixed(x, decimals) + ", " + MathText::Fixed(y, decimals) + ", " +
           MathText::Fixed(z, decimals) + ")";
}

std::string Vector3::ToString(std::string_view format) const {
    return ToString(MathText::DecimalsFromFormat(format, 1));
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // One square root gives the product of both lengths. The limit is far below kEpsilon, so two
    // vectors of length 1e-6 (product 1e-12) still get an angle although normalized() would return
    // zero for them.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the side axis points to matters, not its length. For parallel or opposite vectors the
    // cross product vanishes, so the sign rests on what Mathf::Sign gives for 0.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float magA = a.magnitude(), magB = b.magnitude();
    if (magA < kEpsilon || magB < kEpsilon) return LerpUnclamped(a, b, t);
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5 the length is 2 and the turn 45 degrees, giving about
    // (1.41, 1.41, 0).
    float length = Mathf::LerpUnclamped(magA, magB, t);
    Vector3 unitA = a / magA;
    float dot = Dot(a, b) / (magA * magB);
    // Below about 0.26 degrees the cross product is too small for a reliable axis, and a straight
    // lerp is practically the same.
    if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
    // Opposite vectors define no single plane of rotation, so a half turn about an arbitrary
    // perpendicular is used.
    if (dot < -1.0f + kEpsilon) return RotateAbout(unitA, detail::PerpendicularTo(unitA), Mathf::PI * t) * length;
    Vector3 axis = Cross(a, b).normalized();
    return RotateAbout(unitA, axis, std::acos(dot) * t) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqDist = toTarget.sqrMagnitude();
    // Returning target itself avoids rounding drift on arrival, and the zero test keeps the
    // division below from dividing by 0. A negative maxDistanceDelta never arrives: from 0 towards
    // 10 along x, a step of -3 gives -3.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    return current + toTarget / dist * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float magCurrent = current.magnitude(), magTarget = target.magnitude();
    if (magCurrent <= kEpsilon || magTarget <= kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 unitCurrent = current / magCurrent;
    Vector3 unitTarget = target / magTarget;
    float dot = Dot(unitCurrent, unitTarget);
    if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 axis;
    float angle;
    if (dot < -1.0f + kEpsilon) {
        axis = detail::PerpendicularTo(unitCurrent);
        angle = Mathf::PI;
    } else {
        axis = Cross(unitCurrent, unitTarget).normalized();
        angle = std::acos(dot);
    }
    // The smaller angle stops the turn on the target direction. A negative maxRadiansDelta is
    // always the smaller one and turns away from the target.
    Vector3 turned = RotateAbout(unitCurrent, axis, std::min(maxRadiansDelta, angle));
    return turned * MoveLength(magCurrent, magTarget, maxMagnitudeDelta);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    // The root is taken only when the vector is too long: (3, 4, 0) limited to 2.5 becomes (1.5,
    // 2, 0).
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (2, 3, 0) onto (4,
    // 0, 0) is 8 / 16 of it, (2, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // Unlike Project, this does not divide by the normal's length, so inNormal must be a unit
    // vector: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return factor * inNormal + inDirection;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::DefaultDeltaTime());
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The same spring as Mathf::SmoothDamp, with the speed limit on the vector's length.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 it gives 1 / 2.715 = 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    // When the distance was cut by the speed limit, the spring pulls towards this nearer point
    // instead of the real target.
    Vector3 clampedTarget = current - change;
    // Must use the velocity from the previous call, before the next line overwrites it; the caller
    // therefore keeps one currentVelocity per damped value.
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    // Passed the target: stop on it.
    if (Dot(target - current, output - target) > 0.0f) {
        // A positive dot product means output lies beyond the real target as seen from current;
        // clearing the velocity keeps the next call from carrying on past it.
        output = target;
        currentVelocity = zero();
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << v.ToString(); }

void PrintTo(const Vector3& v, std::ostream* os) { *os << fmt::format("({}, {}, {})", v.x, v.y, v.z); }

}  // namespace engine
