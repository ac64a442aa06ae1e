/*
 * Paints a vehicle finish in layers: the body colour and a soft vertical gradient first, then at
 * most one pattern picked by the style. The pattern helpers place their parts by fractions of the
 * canvas size, so a layout scales with the picture, while the rims are a fixed number of pixels.
 * Later fills cover earlier ones, so the order of calls within a helper matters. The seed reaches
 * only flames, camouflage and stars.
 */
#include "tools/assetgen/PaintPatternPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/TileNoise.h"

namespace assetgen {
namespace {

// Smooth ramp from 0 at edge0 to 1 at edge1, flat beyond both. The edges must differ, as their gap
// is the divisor. Three quarters of the way along, t = 0.75 gives 0.5625 * 1.5 = 0.84.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void Stripes(Canvas& c, Rgba accent) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Rgba pin = accent.Lighter(0.45f);
    // None of the four bands overlap: at h = 200 the pin lines cover 73..76 and 124..127, and the
    // broad stripes 80..96 and 104..120.
    c.Fill(Shape::Rect(0, h * 0.365f, w, h * 0.38f), pin);
    c.Fill(Shape::Rect(0, h * 0.62f, w, h * 0.635f), pin);
    c.Fill(Shape::Rect(0, h * 0.40f, w, h * 0.48f), accent);
    c.Fill(Shape::Rect(0, h * 0.52f, w, h * 0.60f), accent);
}

void TwoTone(Canvas& c, Rgba base, Rgba accent) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.Fill(Shape::Rect(0, h * 0.56f, w, h), Brush::Vertical(h * 0.56f, accent.Lighter(0.05f), h, accent.Darker(0.12f)));
    // Drawn last because it straddles the seam: at h = 200 the lower colour starts at 112 and this
    // line covers 109..113.
    c.Fill(Shape::Rect(0, h * 0.545f, w, h * 0.565f), base.Mix(colours::kWhite, 0.6f));
}

void Flames(Canvas& c, Rgba accent, uint64_t seed) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Rgba core = accent.Mix(Rgba::Hex(0xFFD23F), 0.55f);
    const Rgba edge = accent.Darker(0.45f);
    const int tongues = 5;
    // The first pass lays down every rim and body and the second adds the cores, so no tongue's
    // dark rim can cover a neighbour's core.
    for (int pass = 0; pass < 2; ++pass) {
        // Restarting from the same seed gives both passes the same lengths, tips and phases, so
        // each core sits in its own body. Both passes must therefore draw the same numbers in the
        // same order.
        Random local(seed);
        for (int i = 0; i < tongues; ++i) {
            const float v0 = 0.32f + 0.12f * static_cast<float>(i);
            const float thick = 0.17f * h;
            const float length = w * static_cast<float>(local.Range(0.45, 0.85));
            const float tipY = h * (v0 - static_cast<float>(local.Range(0.04, 0.12)));
            const float phase = static_cast<float>(local.Range(0, 6.28));
            std::vector<Point> upper, lower;
            const int steps = 24;
            for (int s = 0; s <= steps; ++s) {
                const float t = static_cast<float>(s) / steps;
                const float cy = h * v0 + (tipY - h * v0) * t + std::sin(t * 5.0f + phase) * h * 0.025f;
                // The thickness falls to zero at t = 1, so the upper and lower edges meet in a
                // point.
                const float half = thick * 0.5f * std::pow(1.0f - t, 0.8f);
                // Starting at x = -4 keeps the blunt root and its 2 pixel rim off the left border
                // of the picture.
                upper.push_back({-4.0f + (length + 4.0f) * t, cy - half});
                lower.push_back({-4.0f + (length + 4.0f) * t, cy + half});
            }
            std::vector<Point> outline(upper);
            // The lower edge is added backwards so the outline runs round the tongue once without
            // crossing itself.
            outline.insert(outline.end(), lower.rbegin(), lower.rend());
            const Shape tongue = Shape::Polygon(std::move(outline));
            if (pass == 0) {
                c.Fill(tongue.Grown(2.0f), edge);
                c.Fill(tongue, accent);
            } else {
                // The inset leaves 0.28 of the thickness on each side of the centre at the root,
                // and the core ends well before the tip, where the tongue is too thin to hold it.
                c.Fill(tongue.Grown(-thick * 0.22f), core);
            }
        }
    }
}

void Camo(Canvas& c, Rgba base, Rgba accent, uint64_t seed) {
    const TileNoise big(seed, 4), small(seed ^ 0xA5A5u, 5);
    const Rgba mid = base.Mix(accent, 0.5f).Darker(0.15f);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Half the width of the blob edge: each mask rises from 0 to 1 as its noise goes from 0.588 to
    // 0.612.
    const float soft = 0.012f;
    Canvas layer(c.width(), c.height());
    layer.Generate([&](float x, float y) {
        const double u = x / w, v = y / h;
        const float n1 = static_cast<float>(big.Fractal(u, v, 3, 0.45));
        const float n2 = static_cast<float>(small.Fractal(u, v, 3, 0.45));
        const float a1 = Smooth(0.6f - soft, 0.6f + soft, n1);
        const float a2 = Smooth(0.6f - soft, 0.6f + soft, n2);
        Rgba out = mid.WithAlpha(a2);
        // The test also keeps the divisor a above zero.
        if (a1 > 0) {
            // Accent blobs over the middle tone.
            const float a = a1 + out.a * (1 - a1);
            // Straight alpha needs the sum divided by the combined alpha. With a1 = 0.5 over
            // nothing, a is 0.5 and the colour is pure accent; over an opaque middle tone, a is 1
            // and the colours mix half and half.
            out = {(accent.r * a1 + out.r * out.a * (1 - a1)) / a, (accent.g * a1 + out.g * out.a * (1 - a1)) / a,
                   (accent.b * a1 + out.b * out.a * (1 - a1)) / a, a};
        }
        return out;
    });
    c.Draw(layer);
}

void Checker(Canvas& c, Rgba base, Rgba accent) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float top = h * 0.40f, bottom = h * 0.60f;
    const float size = (bottom - top) / 2.0f;
    // Rounding to whole columns and stretching the cells makes the band end on a full check. With
    // w = 256 and h = 200, size is 20, 12.8 becomes 13 columns, and each cell is about 19.7 wide.
    const int columns = std::max(1, static_cast<int>(std::round(w / size)));
    const float cell = w / static_cast<float>(columns);
    // A bright body serves as the light check itself; a darker one is taken 85% of the way to
    // white to keep the contrast.
    const Rgba light = base.Luma() > 0.7f ? base : base.Mix(colours::kWhite, 0.85f);
    c.Fill(Shape::Rect(0, top, w, bottom), light);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < columns; ++col)
            if ((row + col) % 2 == 0)
                c.Fill(Shape::Rect(cell * static_cast<float>(col), top + size * static_cast<float>(row),
                                   cell * static_cast<float>(col + 1), top + size * static_cast<float>(row + 1)),
                       accent);
    c.Fill(Shape::Rect(0, top - h * 0.025f, w, top - h * 0.01f), accent);
    c.Fill(Shape::Rect(0, bottom + h * 0.01f, w, bottom + h * 0.025f), accent);
}

void Stars(Canvas& c, Rgba accent, uint64_t seed) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Random rng(seed);
    const int grid = 4;
    const Rgba rim = accent.Darker(0.3f);
    for (int gy = 0; gy < grid; ++gy) {
        for (int gx = 0; gx < grid; ++gx) {
            // The shift is at most a quarter of a cell, so each centre stays in the middle half of
            // its own cell.
            const float cx = (static_cast<float>(gx) + 0.5f + static_cast<float>(rng.Range(-0.25, 0.25))) * w / grid;
            const float cy = (static_cast<float>(gy) + 0.5f + static_cast<float>(rng.Range(-0.25, 0.25))) * h / grid;
            // Large and small stars alternate like a chessboard. Either branch draws one number,
            // so each star uses four, and adding a draw would change the stars after it.
            const float r = std::min(w, h) * static_cast<float>((gx + gy) % 2 == 0 ? rng.Range(0.07, 0.09)
                                                                                    : rng.Range(0.035, 0.05));
            const Shape star = Shape::Star(cx, cy, r, r * 0.45f, 5, static_cast<float>(rng.Range(-0.5, 0.5)));
            c.Fill(star.Grown(1.5f), rim);
            c.Fill(star, accent);
        }
    }
}

}  // namespace

void PaintPatternPainter::Paint(Canvas& canvas, const PaintStyle& style, uint64_t seed) {
    const Rgba base = Rgba::From(style.colour);
    const Rgba accent = Rgba::From(style.accent);
    const float h = static_cast<float>(canvas.height());
    canvas.Clear(base);
    canvas.Fill(Shape::Rect(0, 0, static_cast<float>(canvas.width()), h),
                Brush::Vertical(0, base.Lighter(0.08f), h, base.Darker(0.08f)));
    // Solid stops at the body gradient.
    switch (style.pattern) {
        case PaintPattern::Solid: break;
        case PaintPattern::Stripes: Stripes(canvas, accent); break;
        case PaintPattern::TwoTone: TwoTone(canvas, base, accent); break;
        case PaintPattern::Flames: Flames(canvas, accent, seed); break;
        case PaintPattern::Camo: Camo(canvas, base, accent, seed); break;
        case PaintPattern::Checker: Checker(canvas, base, accent); break;
        case PaintPattern::Stars: Stars(canvas, accent, seed); break;
    }
}

}  // namespace assetgen
