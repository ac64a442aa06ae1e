/*
 * Draws the world's surfaces and particle pictures in code, one function per picture, and
 * registers each as a job that holds its draw function for later. Most surfaces are a base colour
 * shaded by noise sampled at 0..1 across the image, with flat shapes laid on top. Tiling ones
 * depend on noise that wraps and on shapes that either stay clear of the borders or continue
 * across them. Particles fade to transparent before the canvas edge. Noise and hashes are seeded
 * from fixed names, so changing a name changes its pattern.
 */
#include "tools/assetgen/WorldTexturePainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/StrokeFont.h"
#include "tools/assetgen/TileNoise.h"

namespace assetgen {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases from 0 at e0 to 1 at e1, flat at both ends, and holds those values outside. The two edges
// must differ, or the division is by zero.
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Fine grain that tiles, centred on 0, about +-amount.
class Grain {
public:
    Grain(const char* name, int period, float amount) : noise_(Random::SeedOf(name), period), amount_(amount) {}
    // Moves noise from 0..1 to +-amount: with amount 0.06, a noise value of 0.75 gives 0.03.
    float At(float u, float v) const { return (static_cast<float>(noise_.Fractal(u, v, 4, 0.55)) - 0.5f) * 2 * amount_; }

private:
    TileNoise noise_;
    float amount_;
};

// The sign picks the direction, so noise centred on 0 leaves the average tone near the base
// colour.
Rgba Shade(Rgba c, float delta) { return delta >= 0 ? c.Lighter(delta) : c.Darker(-delta); }

Canvas Asphalt(int w, int h, const char* seed) {
    Canvas c(w, h);
    // Two scales are added: broad blotches and fine grit, together at most about 0.11 either way.
    const Grain coarse(seed, 8, 0.06f), fine((std::string(seed) + "fine").c_str(), 64, 0.05f);
    const Rgba base = Rgba::Hex(0x50555E);
    c.Generate([&](float x, float y) {
        // Dividing by the real size makes one noise period span the image at any size. On the
        // 256x512 road the grain is therefore stretched to twice its length.
        const float u = x / static_cast<float>(w), v = y / static_cast<float>(h);
        return Shade(base, coarse.At(u, v) + fine.At(u, v));
    });
    return c;
}

Canvas Road() {
    const int w = 256, h = 512;
    Canvas c = Asphalt(w, h, "Road");
    const Rgba white = Rgba::Hex(0xF2F2F2, 0.92f), yellow = Rgba::Hex(0xFFC928, 0.95f);
    // Edge lines run the full height, so they join up when the road repeats lengthwise.
    c.Fill(Shape::Rect(14, 0, 22, static_cast<float>(h)), white);
    c.Fill(Shape::Rect(234, 0, 242, static_cast<float>(h)), white);
    // Two dashes per repeat, placed so the pattern wraps at the top and bottom.
    for (float y0 : {64.0f, 320.0f}) c.Fill(Shape::Rect(123, y0, 133, y0 + 128), yellow);
    return c;
}

Canvas ParkZone() {
    Canvas c(256, 256);
    const Rgba yellow = Rgba::Hex(0xFFD23F);
    const Shape zone = Shape::RoundedRect(10, 10, 246, 246, 10);
    c.Fill(zone, yellow.WithAlpha(0.18f));
    // Hatching along the ends.
    for (int i = -4; i < 12; ++i) {
        const float x = 20.0f * static_cast<float>(i);
        // Clipping trims the slanted ends to a band inside the border.
        const Shape stripe = Shape::Segment({x, 40}, {x + 30, 10}, 4).Intersected(Shape::Rect(18, 18, 238, 42));
        c.Fill(stripe, yellow.WithAlpha(0.55f));
        // Moving the band 18..42 down by 196 puts it at 214..238, as far from the bottom edge as
        // the first is from the top.
        c.Fill(stripe.Translated(0, 196), yellow.WithAlpha(0.55f));
    }
    c.Fill(zone.Outline(6), yellow.WithAlpha(0.95f));
    const float h = 96, w = StrokeFont::Width("P", h);
    const Shape p = StrokeFont::Text("P", 128 - w * 0.5f + 6, 128 - h * 0.5f, h, 20);
    // The grown letter is laid first and shows as a yellow rim 4 pixels wide around the white one.
    c.Fill(p.Grown(4), yellow.WithAlpha(0.9f));
    c.Fill(p, colours::kWhite.WithAlpha(0.95f));
    return c;
}

Canvas Grass() {
    Canvas c(256, 256);
    const TileNoise patches(Random::SeedOf("GrassPatches"), 4), blades(Random::SeedOf("GrassBlades"), 64);
    const Rgba light = Rgba::Hex(0x79CF5A), dark = Rgba::Hex(0x4AA23A);
    c.Generate([&](float x, float y) {
        const double u = x / 256.0, v = y / 256.0;
        const float p = static_cast<float>(patches.Fractal(u, v, 3));
        const float b = static_cast<float>(blades.Value(u, v));
        // Patch noise below 0.3 is fully dark and above 0.7 fully light, which gives distinct
        // areas instead of an even haze. Blade noise then varies the shade by up to 0.09.
        Rgba col = dark.Mix(light, SmoothStep(0.3f, 0.7f, p));
        return Shade(col, (b - 0.5f) * 0.18f);
    });
    return c;
}

Canvas Pavement() {
    Canvas c(256, 256);
    const Grain grain("Pavement", 32, 0.04f);
    const uint64_t seed = Random::SeedOf("PavementSlabs");
    const Rgba slab = Rgba::Hex(0xCDD1D6), grout = Rgba::Hex(0x8E949B);
    c.Generate([&](float x, float y) {
        // Four slabs of 64 fit each way exactly, so a joint falls on the wrap. Changing the slab
        // size needs a divisor of 256 to keep that.
        const int tx = static_cast<int>(x) / 64, ty = static_cast<int>(y) / 64;
        const float lx = std::fmod(x, 64.0f), ly = std::fmod(y, 64.0f);
        const float edge = std::min({lx, ly, 64 - lx, 64 - ly});
        // Hashing the slab's indices gives all its pixels the same tone, within 0.04 of the base.
        const float tone = (static_cast<float>(Random::HashUnit(seed, tx, ty)) - 0.5f) * 0.08f;
        const Rgba face = Shade(slab, tone + grain.At(x / 256, y / 256));
        // Slab edges: a thin grout line and a slight bevel.
        if (edge < 1.5f) return grout;
        // The bevel fades inwards: 0.08 darker at 1.5 pixels from the edge, 0.04 at 2.75 and none
        // at 4.
        if (edge < 4.0f) return face.Darker(0.08f * (4.0f - edge) / 2.5f);
        return face;
    });
    return c;
}

Canvas Kerb() {
    // Red and white blocks along the strip; the repeat starts mid-block so the wrap is no edge.
    Canvas c(256, 64);
    const Rgba red = Rgba::Hex(0xE53935), white = Rgba::Hex(0xF4F4F4);
    // Five blocks cover -32..288. The first and last are both red and each is cut in half by the
    // canvas, so they meet as one block. An even number would put red against white.
    for (int i = 0; i < 5; ++i) {
        const float x0 = 64.0f * static_cast<float>(i) - 32;
        const Rgba col = i % 2 == 0 ? red : white;
        // Lighter at the top than at the bottom, so the strip can't repeat vertically.
        c.Fill(Shape::Rect(x0, 0, x0 + 64, 64), Brush::Vertical(0, col.Lighter(0.15f), 64, col.Darker(0.12f)));
        c.Fill(Shape::Rect(x0, 0, x0 + 2, 64), col.Darker(0.3f));
    }
    c.Fill(Shape::Rect(0, 0, 256, 6), colours::kWhite.WithAlpha(0.25f));
    return c;
}

Canvas BuildingWindows() {
    Canvas c(256, 256);
    const Grain grain("Facade", 16, 0.03f);
    const Rgba wall = Rgba::Hex(0xE9D9BF);
    c.Generate([&](float x, float y) { return Shade(wall, grain.At(x / 256, y / 256)); });
    const uint64_t seed = Random::SeedOf("FacadeLights");
    for (int gy = 0; gy < 4; ++gy) {
        for (int gx = 0; gx < 4; ++gx) {
            // Each window with its sill stays inside its own 64-pixel cell, so nothing is cut at
            // the wrap.
            const float x0 = 64.0f * static_cast<float>(gx), y0 = 64.0f * static_cast<float>(gy);
            const Shape frame = Shape::Rect(x0 + 12, y0 + 8, x0 + 52, y0 + 50);
            const Shape glass = Shape::Rect(x0 + 15, y0 + 11, x0 + 49, y0 + 47);
            c.Fill(Shape::Rect(x0 + 8, y0 + 50, x0 + 56, y0 + 56), wall.Darker(0.18f));  // sill
            c.Fill(frame, colours::kWhite);
            // The hash picks about a quarter of the windows, and the same ones for a given seed.
            const bool lit = Random::HashUnit(seed, gx, gy) < 0.25;
            const Rgba top = lit ? Rgba::Hex(0xFFE9A8) : Rgba::Hex(0x8FD0F5);
            const Rgba bottom = lit ? Rgba::Hex(0xF5B94A) : Rgba::Hex(0x3E86C8);
            c.Fill(glass, Brush::Vertical(y0 + 11, top, y0 + 47, bottom));
            // The slanted glare is clipped to the glass, and the centre bar comes after it so that
            // it stays plain white.
            c.Fill(glass.Intersected(Shape::Segment({x0 + 18, y0 + 47}, {x0 + 40, y0 + 11}, 5)),
                   colours::kWhite.WithAlpha(0.35f));
            c.Fill(Shape::Rect(x0 + 31, y0 + 11, x0 + 33, y0 + 47), colours::kWhite);
        }
    }
    return c;
}

Canvas Concrete() {
    Canvas c(256, 256);
    const Grain grain("Concrete", 8, 0.07f), fine("ConcreteFine", 64, 0.04f);
    const Rgba base = Rgba::Hex(0xA9ADB2);
    c.Generate([&](float x, float y) { return Shade(base, grain.At(x / 256, y / 256) + fine.At(x / 256, y / 256)); });
    return c;
}

Canvas Water() {
    Canvas c(256, 256);
    const TileNoise waves(Random::SeedOf("Water"), 4), ripples(Random::SeedOf("WaterRipples"), 8);
    const Rgba deep = Rgba::Hex(0x1F7BC9), shallow = Rgba::Hex(0x4FB3F0);
    c.Generate([&](float x, float y) {
        const double u = x / 256.0, v = y / 256.0;
        const float n = static_cast<float>(waves.Fractal(u, v, 3));
        const float r = static_cast<float>(ripples.Fractal(u, v, 2));
        // Bright lines appear where the ripple noise crosses 0.5. They are strongest at 0.5
        // itself, half as strong 0.03 away and gone at 0.06.
        const float caustic = 1.0f - SmoothStep(0.0f, 0.06f, std::abs(r - 0.5f));
        Rgba col = deep.Mix(shallow, SmoothStep(0.35f, 0.7f, n));
        return col.Mix(colours::kWhite, caustic * 0.45f);
    });
    return c;
}

Canvas Sky() {
    Canvas c(64, 256);
    c.Fill(Shape::Rect(0, 0, 64, 256),
           Brush::Stops(0, 0, 0, 256,
                        {{0.0f, Rgba::Hex(0x2F7FD8)}, {0.55f, Rgba::Hex(0x8CCBFA)}, {0.8f, Rgba::Hex(0xD4EEFF)},
                         {1.0f, Rgba::Hex(0xF2FAFF)}}));
    return c;
}

Canvas Helipad() {
    Canvas c(256, 256);
    const Shape pad = Shape::Circle(128, 128, 124);
    const Grain grain("Helipad", 8, 0.05f);
    // The grain is drawn on its own full canvas and used as a brush, so the circle cuts it and the
    // corners stay unpainted.
    auto ground = std::make_shared<Canvas>(256, 256);
    ground->Generate([&](float x, float y) { return Shade(Rgba::Hex(0x4A5058), grain.At(x / 256, y / 256)); });
    c.Fill(pad, Brush::Image(ground));
    c.Fill(Shape::Ring(128, 128, 104, 7), Rgba::Hex(0xFFD23F));
    c.Fill(Shape::Ring(128, 128, 121, 3), colours::kWhite);
    // The crossbar overlaps both uprights by 2 pixels, so the union has no gap at the joins.
    const Shape h = Shape::Rect(88, 70, 106, 186).United(Shape::Rect(150, 70, 168, 186)).United(Shape::Rect(104, 119, 152, 137));
    c.Fill(h, colours::kWhite);
    return c;
}

Canvas FinishLine() {
    // Checks offset by half a square, so the repeat's edges fall inside squares.
    Canvas c(256, 64);
    // Nine by three squares reach past every side. Opposite borders cut squares of equal parity,
    // so their halves join in one colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            c.Fill(Shape::Rect(32.0f * x - 16, 32.0f * y - 16, 32.0f * (x + 1) - 16, 32.0f * (y + 1) - 16),
                   (x + y) % 2 == 0 ? Rgba::Hex(0x202428) : Rgba::Hex(0xF4F4F4));
    return c;
}

// --- particles: transparent, centred, soft ----------------------------------------------------

Canvas Fire() {
    Canvas c(128, 128);
    const TileNoise flicker(Random::SeedOf("Fire"), 3);
    const float cx = 64, cy = 84, radius = 38, height = 74;
    c.Generate([&](float x, float y) {
        // A flame: round at the bottom, drawn up into a wavering tip.
        const float v = Clamp01((cy - y) / height);  // 0 at the body's centre, 1 at the tip
        const float n = static_cast<float>(flicker.Fractal(x / 128.0, y / 128.0, 3)) - 0.5f;
        // Sway grows with height: none at the body, up to about 13 pixels at the tip. The lower
        // half thus stays a true circle.
        const float dx = x - cx + n * 26 * v;
        float r;
        if (y >= cy) {
            r = std::sqrt(dx * dx + (y - cy) * (y - cy)) / radius;
        } else {
            // Narrows from 38.5 to 0.5. The added half pixel prevents a division by zero at the
            // tip.
            const float halfWidth = radius * std::pow(1.0f - v, 0.65f) + 0.5f;
            r = std::sqrt((dx / halfWidth) * (dx / halfWidth) * (1 - v) * (1 - v) + v * v);
            // The flame ends at r = 1 on every side. This keeps the sides at that limit, while v
            // alone brings it to 1 at the tip.
            r = std::max(r, std::abs(dx) / halfWidth);
        }
        const float heat = Clamp01(1.0f - r);
        Rgba col = Rgba::Hex(0xE8400C).Mix(Rgba::Hex(0xFF9A1F), SmoothStep(0.05f, 0.45f, heat));
        col = col.Mix(Rgba::Hex(0xFFF2B0), SmoothStep(0.5f, 0.9f, heat));
        // Opacity is full from heat 0.3 inwards and half at 0.15, so the red rim fades out.
        col.a = SmoothStep(0.0f, 0.3f, heat);
        return col;
    });
    return c;
}

Canvas Smoke() {
    Canvas c(128, 128);
    const TileNoise puff(Random::SeedOf("Smoke"), 4);
    c.Generate([&](float x, float y) {
        const float dx = (x - 64) / 58, dy = (y - 64) / 58;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float n = static_cast<float>(puff.Fractal(x / 128.0, y / 128.0, 4));
        // The fade outwards reaches zero at 58 pixels whatever the noise, so puffs never touch the
        // canvas edge. Halfway out with n = 0.5, density is 0.7 * 0.85, or about 0.6.
        const float density = Clamp01((1.0f - r) * 1.4f) * (0.55f + 0.6f * n);
        // Greyer towards the rim and where the noise is low, which is also where the smoke is
        // thinner.
        Rgba col = Rgba::Hex(0xE6E8EB).Mix(Rgba::Hex(0xA7ADB5), Clamp01(r + (0.5f - n) * 0.5f));
        col.a = Clamp01(density * 1.2f) * 0.9f;
        return col;
    });
    return c;
}

Canvas WaterSpray() {
    Canvas c(64, 64);
    // The outer stop keeps its blue at zero alpha, so the fade tints towards blue.
    c.Fill(Shape::Circle(32, 32, 30), Brush::Radial(32, 32, 30, Rgba::Hex(0xF2FBFF, 0.95f), Rgba::Hex(0x8CD3FF, 0.0f)));
    c.Fill(Shape::Circle(26, 26, 7), colours::kWhite.WithAlpha(0.5f), 6);
    return c;
}

Canvas Spark() {
    Canvas c(64, 64);
    c.Fill(Shape::Circle(32, 32, 30), Brush::Radial(32, 32, 30, Rgba::Hex(0xFFF6C9, 0.9f), Rgba::Hex(0xFFB300, 0.0f)));
    const Shape star = Shape::Star(32, 32, 30, 4, 4);
    // A white star over the warm glow, fading along its points from the same centre.
    c.Fill(star, Brush::Radial(32, 32, 30, colours::kWhite, colours::kWhite.WithAlpha(0)), 2);
    return c;
}

Canvas BlobShadow() {
    Canvas c(128, 128);
    // Black at 0.6 in the middle, falling to nothing at the rim, 2 pixels inside the canvas.
    c.Fill(Shape::Circle(64, 64, 62), Brush::Radial(64, 64, 62, {0, 0, 0, 0.6f}, {0, 0, 0, 0}));
    return c;
}

Canvas Cloud() {
    Canvas c(256, 128);
    // One united shape gets one gradient, so the puffs show no edges where they overlap. The
    // gradient's 10 and 116 are the top of the tallest puff and the bottom of the left one.
    const Shape puffs = Shape::Circle(80, 78, 38)
                            .United(Shape::Circle(128, 58, 48))
                            .United(Shape::Circle(178, 76, 36))
                            .United(Shape::RoundedRect(48, 76, 212, 112, 18));
    c.Fill(puffs.Grown(-4), Brush::Vertical(10, colours::kWhite, 116, Rgba::Hex(0xDCE8F3)), 8);
    return c;
}

ImageJob Job(const char* name, std::function<Canvas()> draw, bool tiles) {
    ImageJob j;
    j.path = std::string("Textures/") + name;
    j.kind = AssetKind::Texture;
    j.tiles = tiles;
    // Just stores the function; nothing is painted while jobs are being listed.
    j.draw = std::move(draw);
    return j;
}

}  // namespace

// Appends to the list and keeps what is already there. The flag must match the drawing: pass true
// just for pictures whose opposite edges meet in both directions.
void WorldTexturePainter::AddJobs(std::vector<ImageJob>& jobs) {
    jobs.push_back(Job("Road", Road, true));
    // Wrapped in a lambda because a job's draw function takes no arguments.
    jobs.push_back(Job("Asphalt", [] { return Asphalt(256, 256, "Asphalt"); }, true));
    jobs.push_back(Job("ParkZone", ParkZone, false));
    jobs.push_back(Job("Grass", Grass, true));
    jobs.push_back(Job("Pavement", Pavement, true));
    jobs.push_back(Job("Kerb", Kerb, false));  // a strip: repeats along its length only
    jobs.push_back(Job("BuildingWindows", BuildingWindows, true));
    jobs.push_back(Job("Concrete", Concrete, true));
    jobs.push_back(Job("Water", Water, true));
    jobs.push_back(Job("Sky", Sky, false));
    jobs.push_back(Job("Helipad", Helipad, false));
    jobs.push_back(Job("FinishLine", FinishLine, true));
    jobs.push_back(Job("Fire", Fire, false));
    jobs.push_back(Job("Smoke", Smoke, false));
    jobs.push_back(Job("WaterSpray", WaterSpray, false));
    jobs.push_back(Job("Spark", Spark, false));
    jobs.push_back(Job("BlobShadow", BlobShadow, false));
    jobs.push_back(Job("Cloud", Cloud, false));
}

}  // namespace assetgen
