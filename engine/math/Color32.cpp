#include "engine/math/Color32.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
    // Truncated towards zero as a byte cast; clamped so that extrapolation cannot wrap around.
    float v = from + (to - from) * t;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v);
}
}  // namespace

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

std::string Color32::ToString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }

std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

}  // namespace engine
