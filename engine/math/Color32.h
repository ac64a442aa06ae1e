#pragma once
// A colour as four bytes. Converts to and from Color (see Color).
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/math/MathText.h"

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Channels truncate towards a (a byte lerp).
    static Color32 Lerp(const Color32& a, const Color32& b, float t);
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

    // "RGBA(255, 0, 0, 255)"
    std::string ToString() const;
    std::string ToString(int) const { return ToString(); }

    friend constexpr bool operator==(const Color32& p, const Color32& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    friend constexpr bool operator!=(const Color32& p, const Color32& q) { return !(p == q); }
};

std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace engine

template <>
struct fmt::formatter<engine::Color32> : engine::MathValueFormatter<engine::Color32> {};
