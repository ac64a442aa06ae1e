/*
 * Paints one wheel from the back layer to the front: tyre, dark well, spoked metal, hub cap, nuts.
 * Later fills cover earlier ones, so the order matters. Sizes are fractions of the radius, so the
 * same code serves small and large wheels, with the finest parts left out of small ones.
 */
#include "tools/assetgen/WheelPainter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void WheelPainter::Paint(Canvas& c, const WheelStyle& style, float cx, float cy, float r) {
    constexpr float kPi = 3.14159265f;
    const Rgba tyre = Rgba::From(style.tyre);
    const Rgba rim = Rgba::From(style.rim);
    // At a radius of 24 a tread block is under 2 pixels wide and a nut about 1, too small to read.
    const bool detailed = r > 24;

    // Tyre with a lighter sidewall ring and tread blocks around the edge.
    c.Fill(Shape::Circle(cx, cy, r), Brush::Radial(cx, cy, r, tyre.Lighter(0.12f), tyre));
    if (detailed) {
        const int blocks = 28;
        for (int i = 0; i < blocks; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / blocks;
            // Sine for x and minus cosine for y start at the top and go clockwise, since y grows
            // downwards.
            const float x = cx + std::sin(a) * r * 0.95f, y = cy - std::cos(a) * r * 0.95f;
            c.Fill(Shape::RoundedRect(x - r * 0.035f, y - r * 0.05f, x + r * 0.035f, y + r * 0.05f, 1)
                       .Rotated(a, x, y),
                   tyre.Lighter(0.18f));
        }
        c.Fill(Shape::Ring(cx, cy, r * 0.8f, std::max(0.8f, r * 0.012f)), tyre.Lighter(0.25f));
    }

    const float rimR = r * 0.68f;
    // Dark well behind the spokes.
    c.Fill(Shape::Circle(cx, cy, rimR), rim.Darker(0.6f));
    // Spokes, the rim band and the hub as one metal part.
    const int spokes = std::clamp(style.spokes, 3, 16);
    // More spokes are thinner: 5 give 0.19 of rimR. The limits act near the ends, where 3 would
    // give 0.32 and are held to 0.22.
    const float spokeHalf = std::clamp(rimR * 1.9f / static_cast<float>(spokes) * 0.5f, rimR * 0.06f, rimR * 0.22f);
    Shape metal = Shape::Ring(cx, cy, rimR * 0.93f, rimR * 0.08f).United(Shape::Circle(cx, cy, rimR * 0.3f));
    for (int i = 0; i < spokes; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(spokes);
        const Point tip{cx + std::sin(a) * rimR * 0.88f, cy - std::cos(a) * rimR * 0.88f};
        metal = metal.United(Shape::Segment({cx, cy}, tip, spokeHalf));
    }
    // The grown copy goes underneath, so just its margin shows, as a dark outline around the
    // united metal.
    c.Fill(metal.Grown(std::max(0.8f, r * 0.02f)), rim.Darker(0.35f));
    c.Fill(metal, Brush::Linear(cx - rimR, cy - rimR, rim.Lighter(0.35f), cx + rimR, cy + rimR, rim.Darker(0.15f)));
    // Hub cap and nuts.
    c.Fill(Shape::Circle(cx, cy, rimR * 0.2f), Brush::Radial(cx - rimR * 0.05f, cy - rimR * 0.05f, rimR * 0.2f,
                                                            rim.Lighter(0.5f), rim.Darker(0.1f)));
    if (detailed) {
        for (int i = 0; i < 5; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 5.0f + 0.3f;
            c.Fill(Shape::Circle(cx + std::sin(a) * rimR * 0.13f, cy - std::cos(a) * rimR * 0.13f, rimR * 0.035f),
                   rim.Darker(0.5f));
        }
    }
}

}  // namespace assetgen
