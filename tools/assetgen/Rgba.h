/*
 * Provides the colour arithmetic and shared palette for drawing. Operations return a new colour
 * and leave their source alone, so calls can be chained. Nothing is clamped: a factor outside 0..1
 * can push channels out of range.
 */
#pragma once
// A colour with straight (not premultiplied) alpha, channels 0..1, for drawing generated images.
#include <algorithm>
#include <cstdint>

#include "tools/assetgen/ContentTables.h"

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    // Takes red from the high byte: 0xFF8000 gives 1, 0.502, 0. Bits above the lowest 24 are
    // ignored.
    static constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static Rgba From(const Rgb& c, float alpha = 1.0f) { return Hex(c.value, alpha); }

    // t = 0 gives this colour and t = 1 gives o; alpha is blended too.
    Rgba Mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Towards white / black, keeping alpha.
    Rgba Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
    // Scales the channels by 1 - t, so 0.5 darkened by 0.3 is 0.35.
    Rgba Darker(float t) const { return Mix({0, 0, 0, a}, t); }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

namespace colours {
inline constexpr Rgba kWhite = Rgba::Hex(0xFFFFFF);
inline constexpr Rgba kBlack = Rgba::Hex(0x000000);
inline constexpr Rgba kClear = {0, 0, 0, 0};
inline constexpr Rgba kInk = Rgba::Hex(0x23324A);        // outlines and dark details
inline constexpr Rgba kGlass = Rgba::Hex(0x9FD8F5);      // windows
inline constexpr Rgba kGold = Rgba::Hex(0xFFC53D);
inline constexpr Rgba kGoldDark = Rgba::Hex(0xE08A00);
inline constexpr Rgba kGreen = Rgba::Hex(0x4CD964);
inline constexpr Rgba kRed = Rgba::Hex(0xFF4D4D);
inline constexpr Rgba kBlue = Rgba::Hex(0x3DA5FF);
inline constexpr Rgba kShadow = {0, 0, 0, 0.35f};
}  // namespace colours

}  // namespace assetgen
