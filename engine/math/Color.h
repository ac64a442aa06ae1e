#pragma once
// A colour of four floats, normally 0..1 (higher for HDR). == is approximate like Vector4's. Named
// colours are the engine's own palette (its yellow is (1, 0.92, 0.016), not pure yellow). ToString
// prints three decimals, "RGBA(1.000, 0.000, 0.000, 1.000)".
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/MathText.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }
    // Bytes to 0..1.
    constexpr Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // 0..1 to bytes: clamped, then rounded (halves to even).
    operator Color32() const;

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Perceived brightness (0.299 r + 0.587 g + 0.114 b).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    // Hue, saturation and value, each 0..1 (hue 0 is red).
    static void RGBToHSV(const Color& rgbColor, float& H, float& S, float& V);
    // Alpha 1. Hue wraps round; without hdr the channels are clamped to 0..1.
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);

    // Exact comparison (== is approximate).
    constexpr bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    std::string ToString() const { return ToString(3); }
    std::string ToString(int decimals) const;
    std::string ToString(std::string_view format) const;  // "F2"

    constexpr Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    constexpr Color& operator-=(const Color& o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    constexpr Color& operator*=(float d) { r *= d; g *= d; b *= d; a *= d; return *this; }

    friend constexpr Color operator+(const Color& p, const Color& q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(const Color& p, const Color& q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    // Tint: channel by channel.
    friend constexpr Color operator*(const Color& p, const Color& q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr Color operator*(const Color& p, float d) { return {p.r * d, p.g * d, p.b * d, p.a * d}; }
    friend constexpr Color operator*(float d, const Color& p) { return {p.r * d, p.g * d, p.b * d, p.a * d}; }
    friend constexpr Color operator/(const Color& p, float d) { return {p.r / d, p.g / d, p.b / d, p.a / d}; }
    friend constexpr bool operator==(const Color& p, const Color& q) { return Vector4(p) == Vector4(q); }
    friend constexpr bool operator!=(const Color& p, const Color& q) { return !(p == q); }
};

std::ostream& operator<<(std::ostream& os, const Color& c);
// Test failures print full precision.
void PrintTo(const Color& c, std::ostream* os);

}  // namespace engine

template <>
struct fmt::formatter<engine::Color> : engine::MathValueFormatter<engine::Color> {};
