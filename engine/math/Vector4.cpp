/*
 * Implements the Vector4 operations that are not inline, treating w as a fourth coordinate like
 * the others in lengths, steps and projections. Each function works only on its arguments or its
 * own instance.
 */
#include "engine/math/Vector4.h"

#include <ostream>

namespace engine {

Vector4 Vector4::normalized() const {
    float mag = magnitude();
    // The strict test also keeps a zero vector from being divided by 0.
    if (mag > kEpsilon) return *this / mag;
    return zero();
}

std::string Vector4::ToString(int decimals) const {
    return "(" + MathText::Fixed(x, decimals) + ", " + MathText::Fixed(y, decimals) + ", " +
           MathText::Fixed(z, decimals) + ", " + MathText::Fixed(w, decimals) + ")";
}

std::string Vector4::ToString(std::string_view format) const {
    return ToString(MathText::DecimalsFromFormat(format, 1));
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 toTarget = target - current;
    float sqDist = toTarget.sqrMagnitude();
    // A step that reaches the target returns it exactly. The zero test matters for negative steps,
    // which skip the second condition and would otherwise divide by 0.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + toTarget / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    float sqrMag = Dot(b, b);
    if (sqrMag < Mathf::Epsilon) return zero();
    // b may have any length, since its square is divided out.
    return b * (Dot(a, b) / sqrMag);
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) { return os << v.ToString(); }

void PrintTo(const Vector4& v, std::ostream* os) { *os << fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }

}  // namespace engine
