/*
 * Draws three logo pictures from layered shapes and registers each as an image job. Every painter
 * works from back to front, because a later fill covers an earlier one, and finishes with Title
 * for the lettering. AddJobs stores the painter functions themselves, so nothing is drawn until a
 * job's draw is called.
 */
#include "tools/assetgen/LogoPainter.h"

#include <cmath>

#include "tools/assetgen/Sticker.h"
#include "tools/assetgen/StrokeFont.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// White letters with a dark outline and a drop shadow, centred on cx.
void Title(Canvas& c, const std::string& text, float cx, float top, float height, float weight, Brush fill,
           Rgba outline) {
    // Measured at the same height the text is drawn at; otherwise the half-width offset would not
    // centre it.
    const float w = StrokeFont::Width(text, height);
    const Shape letters = StrokeFont::Text(text, cx - w * 0.5f, top, height, weight);
    // The outline is the letters grown by 0.45 of the stroke weight (10.8 for weight 24). It is
    // filled first so that only its rim shows, and the shadow uses the grown shape to reach beyond
    // that rim.
    c.Shadow(letters.Grown(weight * 0.45f), 0, 5, 6, {0, 0, 0, 0.35f});
    c.Fill(letters.Grown(weight * 0.45f), outline);
    c.Fill(letters, fill);
}

}  // namespace

Canvas LogoPainter::Studio() {
    Canvas c(512, 256);
    // Emblem: a sunny disc with a steering wheel.
    const float ex = 112, ey = 128, er = 86;
    const Shape disc = Shape::Circle(ex, ey, er);
    c.Shadow(disc, 0, 6, 10, {0, 0, 0, 0.3f});
    c.Fill(disc.Grown(6), colours::kWhite);
    c.Fill(disc, Brush::Vertical(ey - er, Rgba::Hex(0xFFC53D), ey + er, Rgba::Hex(0xFF6B1A)));
    // Twelve rays 30 degrees apart, each 0.2 radians (about 11 degrees) wide, clipped to a
    // slightly smaller disc so they stop short of its edge.
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        c.Fill(Shape::Wedge(ex, ey, a - 0.1f, a + 0.1f).Intersected(disc.Grown(-6)), Rgba::Hex(0xFFFFFF, 0.14f));
    }
    const Rgba ink = colours::kInk;
    c.Fill(Shape::Ring(ex, ey, 52, 10), ink);
    c.Fill(Shape::Circle(ex, ey, 15), ink);
    // Angles run clockwise from straight up, as y grows downwards: the spokes point right, down
    // and left, leaving the top open.
    for (float a : {kPi * 0.5f, kPi, kPi * 1.5f})
        c.Fill(Shape::Segment({ex, ey}, {ex + std::sin(a) * 50, ey - std::cos(a) * 50}, 8), ink);
    Sticker::Gloss(c, disc, 0.3f);
    // Name in block letters.
    Title(c, "ZRV", 350, 80, 96, 24, Brush::Vertical(80, Rgba::Hex(0x3DA5FF), 176, Rgba::Hex(0x1C5FA8)),
          colours::kWhite);
    return c;
}

Canvas LogoPainter::Game() {
    Canvas c(512, 256);
    // Badge with a road sweeping across it.
    const Shape badge = Shape::RoundedRect(16, 20, 496, 236, 48);
    c.Shadow(badge, 0, 8, 12, {0, 0, 0, 0.35f});
    c.Fill(badge.Grown(7), colours::kWhite);
    c.Fill(badge, Brush::Vertical(20, Rgba::Hex(0x5DC8FF), 236, Rgba::Hex(0x1E6FD9)));
    std::vector<Point> road;
    // The points span the full canvas width, past both sides of the badge, so clipping ends the
    // road exactly on the badge's edge.
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        road.push_back({t * 512, 200 - 30 * std::sin(t * kPi * 1.2f + 0.3f)});
    }
    const Shape roadBand = Shape::Polyline(road, 26).Intersected(badge);
    c.Fill(roadBand, Rgba::Hex(0x3A4656));
    // A dash covers two steps and the next begins four steps on, so dashes and gaps are equal,
    // about 26 pixels each across.
    for (size_t i = 2; i + 2 < road.size(); i += 4)
        c.Fill(Shape::Segment(road[i], road[i + 2], 3).Intersected(badge), Rgba::Hex(0xFFD23F));
    Sticker::Gloss(c, badge, 0.25f);
    const Brush yellow = Brush::Vertical(34, Rgba::Hex(0xFFF06B), 110, Rgba::Hex(0xFFB800));
    Title(c, "PARK", 256, 36, 72, 20, yellow, colours::kInk);
    Title(c, "RESCUE", 256, 124, 60, 17, colours::kWhite, Rgba::Hex(0xE53935));
    return c;
}

Canvas LogoPainter::ScreenshotStamp() {
    // 200 x 100, flush with the picture's corner: a translucent dark plate with the game's name.
    Canvas c(200, 100);
    const Shape plate = Shape::RoundedRect(8, 12, 192, 88, 18);
    c.Fill(plate, Rgba::Hex(0x10243C, 0.55f));
    const Brush yellow = Brush::Vertical(20, Rgba::Hex(0xFFF06B), 52, Rgba::Hex(0xFFB800));
    Title(c, "PARK", 100, 20, 30, 8, yellow, colours::kInk);
    Title(c, "RESCUE", 100, 56, 24, 7, colours::kWhite, Rgba::Hex(0xE53935));
    return c;
}

// The jobs may be drawn at the same time on different threads, so the painters must not share
// changing state.
void LogoPainter::AddJobs(std::vector<ImageJob>& jobs) {
    ImageJob stamp;
    stamp.path = "Screenshot/Logo";
    stamp.kind = AssetKind::Texture;
    stamp.draw = ScreenshotStamp;
    jobs.push_back(std::move(stamp));
    ImageJob studio;
    studio.path = "UI/LogoStudio";
    studio.kind = AssetKind::Sprite;
    studio.draw = Studio;
    jobs.push_back(std::move(studio));
    ImageJob game;
    game.path = "UI/LogoGame";
    game.kind = AssetKind::Sprite;
    game.draw = Game;
    jobs.push_back(std::move(game));
}

}  // namespace assetgen
