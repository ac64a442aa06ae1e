/*
 * Converts float colours to bytes, to and from hue, saturation and value, and to text. The byte
 * conversion limits its input, whereas LerpUnclamped and the HSV conversion with hdr let channels
 * leave 0..1.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f)); }
}  // namespace

Color::operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Color::RGBToHSV(const Color& c, float& H, float& S, float& V) {
    // The dominant channel picks the sextant (red 0, green 2, blue 4); ties go to red, then green.
    float offset, dominant, one, two;
    if (c.b > c.g && c.b > c.r) {
        offset = 4.0f; dominant = c.b; one = c.r; two = c.g;
    } else if (c.g > c.r) {
        offset = 2.0f; dominant = c.g; one = c.b; two = c.r;
    } else {
        offset = 0.0f; dominant = c.r; one = c.g; two = c.b;
    }
    V = dominant;
    // Leaving early for a zero value keeps range / V from dividing by zero.
    if (V == 0.0f) {
        H = 0.0f;
        S = 0.0f;
        return;
    }
    float smallest = one > two ? two : one;
    float range = V - smallest;
    if (range != 0.0f) {
        S = range / V;
        H = offset + (one - two) / range;
    } else {
        S = 0.0f;
        // Equal channels fail both strict comparisons above and take the red branch, so a grey
        // gets hue 0.
        H = offset + (one - two);
    }
    H /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives (0 - 0.5) / 1 = -0.5, then -0.083
    // after the division, which wraps to 0.917.
    if (H < 0.0f) H += 1.0f;
}

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    Color out(V, V, V, 1.0f);
    if (S != 0.0f && V != 0.0f) {
        // An infinite or NaN hue is treated as red, which also keeps the integer cast below
        // defined.
        float h = std::isfinite(H) ? Mathf::Repeat(H, 1.0f) * 6.0f : 0.0f;
        int sextant = static_cast<int>(std::floor(h));
        float f = h - sextant;
        // p is the lowest channel, q falls and t rises across the sextant. H 0.25 with S and V 1
        // gives h 1.5, sextant 1 and f 0.5, so (q, V, p) is (0.5, 1, 0).
        float p = V * (1.0f - S);
        float q = V * (1.0f - S * f);
        float t = V * (1.0f - S * (1.0f - f));
        // The remainder folds an h of exactly 6 back to sextant 0.
        switch (sextant % 6) {
            case 0: out = Color(V, t, p); break;
            case 1: out = Color(q, V, p); break;
            case 2: out = Color(p, V, t); break;
            case 3: out = Color(p, q, V); break;
            case 4: out = Color(t, p, V); break;
            default: out = Color(V, p, q); break;
        }
    } else if (V == 0.0f) {
        out = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // V above 1 pushes channels past 1, and S above 1 makes p negative.
    if (!hdr) {
        out.r = Mathf::Clamp01(out.r);
        out.g = Mathf::Clamp01(out.g);
        out.b = Mathf::Clamp01(out.b);
    }
    return out;
}

std::string Color::ToString(int decimals) const {
    return "RGBA(" + MathText::Fixed(r, decimals) + ", " + MathText::Fixed(g, decimals) + ", " +
           MathText::Fixed(b, decimals) + ", " + MathText::Fixed(a, decimals) + ")";
}

std::string Color::ToString(std::string_view format) const {
    return ToString(MathText::DecimalsFromFormat(format, 3));
}

std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.ToString(); }

void PrintTo(const Color& c, std::ostream* os) { *os << fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); }

}  // namespace engine
