/*
 * Provides the 2D vector operations that need square roots, angles, text or state carried between
 * calls. Comparisons are made on squared lengths where possible, and divisions by a length are
 * guarded against zero. SmoothDamp is the one operation with memory: the caller keeps
 * currentVelocity and passes it back on the next step.
 */
#include "engine/math/Vector2.h"

#include <algorithm>
#include <ostream>

namespace engine {

Vector2 Vector2::normalized() const {
    float mag = magnitude();
    if (mag > kEpsilon) return *this / mag;
    return zero();
}

std::string Vector2::ToString(int decimals) const {
    return "(" + MathText::Fixed(x, decimals) + ", " + MathText::Fixed(y, decimals) + ")";
}

std::string Vector2::ToString(std::string_view format) const {
    return ToString(MathText::DecimalsFromFormat(format, 1));
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // One square root covers both lengths, as it is taken of the product of their squares.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, so a
    // counterclockwise turn (y up) is positive.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float sqDist = toTarget.sqrMagnitude();
    // Squaring would hide a negative delta, hence the separate sign test; such a delta moves away
    // from the target. From (0, 0) to (3, 4), a delta of 2 gives (1.2, 1.6) and -2 gives (-1.2,
    // -1.6).
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    return current + toTarget / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // inNormal must have unit length for a true mirror image: (1, -1) against (0, 1) gives factor
    // 2 and the result (1, 1).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return factor * inNormal + inDirection;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::DefaultDeltaTime());
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The same spring as Mathf::SmoothDamp, with the speed limit on the vector's length.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    // Limits how far away the target seems, which limits the speed: maxSpeed 10 and smoothTime 0.5
    // allow a gap of 5. The spring then pulls towards clampedTarget.
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    Vector2 clampedTarget = current - change;
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = clampedTarget + (change + temp) * decay;
    // Passed the target: stop on it.
    if (Dot(target - current, output - target) > 0.0f) {
        // The velocity is cleared too, or the next step would carry the value past the target
        // again.
        output = target;
        currentVelocity = zero();
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }

// The {} format prints enough digits to tell any two different floats apart, unlike ToString's
// fixed decimals.
void PrintTo(const Vector2& v, std::ostream* os) { *os << fmt::format("({}, {})", v.x, v.y); }

}  // namespace engine
