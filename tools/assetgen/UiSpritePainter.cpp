/*
 * Builds the list of widget pictures, pairing an output path under "UI/" with a function that
 * returns a finished Canvas. AddJobs draws nothing itself: it appends ImageJobs whose draw
 * functions run when they are called later. Stretchable pictures go through Sliced, which adds
 * nine-slice borders, and fixed ones through Job. The painters mostly layer from back to front:
 * soft shadow, a grown copy as the rim, the gradient face, then gloss. They share no mutable state
 * and each makes its own canvas, so the jobs do not depend on one another's order.
 */
#include "tools/assetgen/UiSpritePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/Sticker.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// The name becomes the file path after "UI/", so two jobs with the same name would claim the same
// path. The border keeps ImageJob's default here; only Sliced sets it.
ImageJob Job(std::string name, std::function<Canvas()> draw) {
    ImageJob j;
    j.path = "UI/" + std::move(name);
    j.kind = AssetKind::Sprite;
    j.draw = std::move(draw);
    return j;
}

// The first and third border entries are the left and right margins, the second and fourth the
// bottom and top. A border has to reach past the rounded corners, or the curves are stretched with
// the middle.
ImageJob Sliced(std::string name, std::array<int, 4> border, std::function<Canvas()> draw) {
    ImageJob j = Job(std::move(name), std::move(draw));
    j.border = border;
    return j;
}

// A chunky game button: a raised face over a darker lip, with a glossy top.
Canvas Button(Rgba colour) {
    // Face and base have the same size, but the base sits lip (7) pixels lower: the face ends at y
    // 85 and the base at y 92. The strip between them is the visible lip, so the base must be
    // filled before the face.
    const float w = 128, h = 96, r = 20, lip = 7;
    Canvas c(128, 96);
    const Shape face = Shape::RoundedRect(4, 3, w - 4, h - 4 - lip, r);
    const Shape base = Shape::RoundedRect(4, 3 + lip, w - 4, h - 4, r);
    c.Shadow(base, 0, 2, 4, {0, 0, 0, 0.25f});
    c.Fill(base.Grown(2), colour.Darker(0.55f));
    c.Fill(base, colour.Darker(0.3f));
    c.Fill(face, Brush::Vertical(3, colour.Lighter(0.18f), h - 4 - lip, colour.Darker(0.05f)));
    Sticker::Gloss(c, face, 0.35f);
    return c;
}

// The edge colour is filled under the whole body, not just around it. A translucent fill, such as
// the one PanelDark passes, therefore blends with the edge colour as well as with what lies behind
// the panel.
Canvas Panel(Brush fill, Rgba edge, float radius, bool shadow) {
    Canvas c(128, 128);
    const Shape body = Shape::RoundedRect(6, 4, 122, 120, radius);
    if (shadow) c.Shadow(body, 0, 3, 6, {0, 0, 0, 0.3f});
    c.Fill(body.Grown(2), edge);
    c.Fill(body, fill);
    return c;
}

// A rounded bar; radius < 0 makes it a full pill (round ends).
Canvas Pill(int w, int h, Brush fill, Rgba edge, float edgeWidth, float gloss, float radius = -1) {
    Canvas c(w, h);
    // The bar is inset 2 pixels on each side, so the full pill radius is half the short side minus
    // 2. For 128 x 32 that is 14, exactly half of the 28 pixels the bar is high.
    const float r = radius < 0 ? std::min(w, h) * 0.5f - 2 : radius;
    const Shape s = Shape::RoundedRect(2, 2, static_cast<float>(w) - 2, static_cast<float>(h) - 2, r);
    if (edgeWidth > 0) {
        c.Fill(s, edge);
        // With an edge, the fill and the gloss are confined to the inset shape so the edge stays
        // visible around them. With edgeWidth 0 the edge colour is ignored, which is why such
        // callers pass an empty one.
        const Shape inner = s.Grown(-edgeWidth);
        c.Fill(inner, fill);
        if (gloss > 0) Sticker::Gloss(c, inner, gloss);
    } else {
        c.Fill(s, fill);
        if (gloss > 0) Sticker::Gloss(c, s, gloss);
    }
    return c;
}

// Borders of a full pill: its round ends, and the one or two middle lines across the bar, which
// are alike, for the other direction.
std::array<int, 4> PillBorder(int w, int h) {
    // A 128 x 32 bar gives {17, 15, 17, 15}: the round ends stop at x 16, just inside the 17, and
    // rows 15 and 16 are left to stretch. The 24 x 64 scrollbars take the other branch and get
    // {11, 13, 11, 13}.
    if (w >= h) return {h / 2 + 1, h / 2 - 1, h / 2 + 1, h / 2 - 1};
    return {w / 2 - 1, w / 2 + 1, w / 2 - 1, w / 2 + 1};
}

// The radius leaves 6 pixels free around the disc for the rim and the shadow. At size 64 the disc
// has radius 26 and its rim 28. The centre is raised by one pixel to give the downward shadow more
// room.
Canvas Knob(int size, Rgba colour, Rgba rim) {
    Canvas c(size, size);
    const float m = size * 0.5f, r = size * 0.5f - 6;
    const Shape disc = Shape::Circle(m, m - 1, r);
    c.Shadow(disc, 0, 2.5f, 4, {0, 0, 0, 0.35f});
    c.Fill(disc.Grown(2), rim);
    c.Fill(disc, Brush::Vertical(m - r, colour.Lighter(0.15f), m + r, colour.Darker(0.12f)));
    Sticker::Gloss(c, disc, 0.45f);
    return c;
}

// A round translucent touch button with a white symbol.
Canvas TouchButton(const Shape& symbol, Rgba tint) {
    // The symbol must be given in the coordinates of this 128 x 128 canvas, centred on (64, 64).
    // It is drawn last, over its own shadow, so it stays readable on the translucent disc.
    Canvas c(128, 128);
    const Shape disc = Shape::Circle(64, 64, 58);
    c.Fill(disc, tint.WithAlpha(0.45f));
    c.Fill(Shape::Ring(64, 64, 56, 3), colours::kWhite.WithAlpha(0.85f));
    c.Shadow(symbol, 0, 2, 3, {0, 0, 0, 0.3f});
    c.Fill(symbol, colours::kWhite);
    return c;
}

// At angle 0 the arrow points up, and a positive angle in radians turns it clockwise, so kPi / 2
// points right. Head and stem overlap and are united before the turn, so the shadow and fill treat
// them as one shape without a seam.
Shape ArrowSymbol(float angle) {
    const Shape tri = Shape::Polygon({{64, 30}, {96, 74}, {32, 74}}).Grown(5);
    const Shape stem = Shape::RoundedRect(52, 68, 76, 96, 4);
    return tri.United(stem).Rotated(angle, 64, 64);
}

// A foot pedal: brushed metal plate with rubber ribs and a coloured rim.
Canvas Pedal(int w, int h, Rgba rim, int ribs) {
    Canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Shape plate = Shape::RoundedRect(8, 6, fw - 8, fh - 10, 20);
    c.Shadow(plate, 0, 4, 6, {0, 0, 0, 0.35f});
    c.Fill(plate.Grown(3), rim.Darker(0.35f));
    c.Fill(plate, Brush::Linear(0, 0, rim.Lighter(0.1f), fw, fh, rim.Darker(0.15f)));
    const Shape inner = plate.Grown(-8);
    c.Fill(inner, Brush::Linear(0, 0, Rgba::Hex(0xE3E8EE), fw, fh, Rgba::Hex(0x9AA4B1)));
    const Bounds& b = inner.bounds();
    // Dividing by ribs + 1 leaves equal gaps above the first rib and below the last. For the 112 x
    // 176 gas pedal the inner plate runs from y 14 to 158, so 5 ribs are 24 apart, at 38, 62, 86,
    // 110 and 134.
    const float step = (b.y1 - b.y0) / static_cast<float>(ribs + 1);
    for (int i = 1; i <= ribs; ++i) {
        const float y = b.y0 + step * static_cast<float>(i);
        const Shape rib = Shape::RoundedRect(b.x0 + 10, y - 4, b.x1 - 10, y + 4, 4);
        // The pale copy lies 1.5 pixels lower and is painted first, so only a thin bright line
        // shows under the dark rib and makes it look raised.
        c.Fill(rib.Translated(0, 1.5f), colours::kWhite.WithAlpha(0.6f));
        c.Fill(rib, Rgba::Hex(0x3A4452));
    }
    Sticker::Gloss(c, plate, 0.2f);
    return c;
}

Canvas JoystickBase() {
    Canvas c(256, 256);
    const float m = 128;
    c.Fill(Shape::Circle(m, m, 124), Brush::Radial(m, m, 124, Rgba::Hex(0x1E2A44, 0.25f), Rgba::Hex(0x1E2A44, 0.55f)));
    c.Fill(Shape::Ring(m, m, 120, 3.5f), colours::kWhite.WithAlpha(0.8f));
    c.Fill(Shape::Ring(m, m, 70, 1.5f), colours::kWhite.WithAlpha(0.3f));
    for (int i = 0; i < 4; ++i) {
        // One triangle is defined at the top, pointing outwards, and turned by quarter circles
        // about the centre to mark up, right, down and left.
        const Shape notch = Shape::Polygon({{m, 18}, {m + 14, 36}, {m - 14, 36}}).Grown(2);
        c.Fill(notch.Rotated(kPi * 0.5f * static_cast<float>(i), m, m), colours::kWhite.WithAlpha(0.75f));
    }
    return c;
}

Canvas JoystickThumb() {
    Canvas c(128, 128);
    const Shape disc = Shape::Circle(64, 62, 52);
    c.Shadow(disc, 0, 4, 8, {0, 0, 0, 0.4f});
    c.Fill(disc.Grown(3), Rgba::Hex(0xC8D2DE));
    c.Fill(disc, Brush::Vertical(10, colours::kWhite, 114, Rgba::Hex(0xD9E2EC)));
    // This gradient runs the opposite way to the one on the disc, darker above and white below,
    // which makes the middle look like a shallow dish.
    c.Fill(Shape::Circle(64, 62, 30), Brush::Vertical(32, Rgba::Hex(0xE6ECF2), 92, colours::kWhite));
    c.Fill(Shape::Ring(64, 62, 30, 1.5f), Rgba::Hex(0xB8C4D2));
    Sticker::Gloss(c, disc, 0.4f);
    return c;
}

Canvas Handbrake() {
    Canvas c(128, 128);
    const Shape disc = Shape::Circle(64, 62, 56);
    const Rgba red = Rgba::Hex(0xFF3B30);
    c.Shadow(disc, 0, 4, 6, {0, 0, 0, 0.35f});
    c.Fill(disc.Grown(3), red.Darker(0.45f));
    c.Fill(disc, Brush::Vertical(6, red.Lighter(0.2f), 118, red.Darker(0.15f)));
    // The handbrake lamp symbol: a circle in brackets with a P in it.
    const Rgba white = colours::kWhite;
    c.Fill(Shape::Ring(64, 62, 24, 4), white);
    // Each half plane keeps one side of the ring: the first leaves the arc with x up to 44, the
    // next the arc with x from 84. Together they form the left and right brackets.
    c.Fill(Shape::Ring(64, 62, 36, 3.5f).Intersected(Shape::HalfPlane(1, 0, 44)), white);
    c.Fill(Shape::Ring(64, 62, 36, 3.5f).Intersected(Shape::HalfPlane(-1, 0, -84)), white);
    c.Fill(Shape::RoundedRect(56, 48, 62, 76, 2), white);
    // The bowl of the P is the part of a small ring right of x 60. The two short bars below join
    // its open ends to the stem.
    c.Fill(Shape::Ring(64, 56, 6.5f, 3).Intersected(Shape::HalfPlane(-1, 0, -60)), white);
    c.Fill(Shape::Rect(58, 47, 64, 52.5f), white);
    c.Fill(Shape::Rect(58, 59.5f, 64, 65), white);
    Sticker::Gloss(c, disc, 0.3f);
    return c;
}

Canvas Tab(bool selected) {
    Canvas c(128, 64);
    const Rgba fill = selected ? colours::kWhite : Rgba::Hex(0x9CC9F5);
    // The shape runs down to y 80 on a canvas only 64 high, so its lower corners and lower rim are
    // cut off. That leaves a flat, open bottom edge.
    const Shape s = Shape::RoundedRect(3, 3, 125, 80, 18);
    c.Fill(s.Grown(2), selected ? Rgba::Hex(0x2B6CB0) : Rgba::Hex(0x2B6CB0, 0.8f));
    c.Fill(s, Brush::Vertical(3, fill, 64, fill.Darker(0.08f)));
    if (selected) Sticker::Gloss(c, s, 0.25f);
    return c;
}

Canvas Slot(bool selected) {
    Canvas c(96, 96);
    const Shape s = Shape::RoundedRect(4, 4, 92, 92, 18);
    c.Shadow(s, 0, 2, 4, {0, 0, 0, 0.25f});
    // Only the rim changes with selection. The body stays at 4 to 92 in both pictures, so swapping
    // them does not shift the slot; the selected rim of 4 pixels just reaches the canvas edge.
    c.Fill(s.Grown(selected ? 4.0f : 1.5f), selected ? colours::kGold : Rgba::Hex(0xA9B8C9));
    c.Fill(s, Brush::Vertical(4, Rgba::Hex(0xFFFFFF), 92, Rgba::Hex(0xE4ECF5)));
    return c;
}

Canvas Switch(bool on) {
    Canvas c(128, 64);
    const Rgba track = on ? colours::kGreen : Rgba::Hex(0xB0B8C4);
    const Shape pill = Shape::RoundedRect(4, 6, 124, 58, 26);
    c.Fill(pill.Grown(2), track.Darker(0.3f));
    c.Fill(pill, Brush::Vertical(6, track.Darker(0.1f), 58, track.Lighter(0.1f)));
    // Both knob positions are 32 pixels from the middle of the track, so the two states mirror
    // each other. The track is darker at the top than at the bottom, which makes it look sunken.
    const float kx = on ? 96 : 32;
    const Shape knob = Shape::Circle(kx, 32, 22);
    c.Shadow(knob, 0, 2, 4, {0, 0, 0, 0.35f});
    c.Fill(knob, Brush::Vertical(10, colours::kWhite, 54, Rgba::Hex(0xDDE3EA)));
    return c;
}

Canvas MiniMapFrame() {
    Canvas c(256, 256);
    // MiniMapMask uses the same canvas size and centre with a radius of 112, so its edge lies just
    // inside this ring. Change the two together.
    const Shape ring = Shape::Ring(128, 128, 118, 8);
    c.Shadow(ring, 0, 3, 6, {0, 0, 0, 0.35f});
    c.Fill(ring.Grown(2), colours::kInk);
    c.Fill(ring, Brush::Vertical(0, colours::kWhite, 256, Rgba::Hex(0xC9D6E3)));
    // Compass tick at north.
    c.Fill(Shape::Polygon({{128, 4}, {140, 22}, {116, 22}}).Grown(1.5f), Rgba::Hex(0xFF3B30));
    return c;
}

Canvas MiniMapPlayer() {
    Canvas c(64, 64);
    // The point at (32, 42) cuts a notch into the tail. Unrotated, the arrow points up.
    const Shape arrow = Shape::Polygon({{32, 6}, {54, 54}, {32, 42}, {10, 54}}).Grown(1.5f);
    c.Shadow(arrow, 0, 2, 3, {0, 0, 0, 0.35f});
    c.Fill(arrow.Grown(3), colours::kWhite);
    c.Fill(arrow, Brush::Vertical(6, Rgba::Hex(0xFFD23F), 54, Rgba::Hex(0xFF9F1A)));
    return c;
}

Canvas GuideArrow() {
    Canvas c(128, 128);
    const Shape arrow = Shape::Polygon({{64, 8}, {112, 62}, {82, 62}, {82, 118}, {46, 118}, {46, 62}, {16, 62}}).Grown(3);
    c.Shadow(arrow, 0, 4, 6, {0, 0, 0, 0.35f});
    c.Fill(arrow.Grown(4), colours::kWhite);
    c.Fill(arrow, Brush::Vertical(8, Rgba::Hex(0x7CFF6B), 118, Rgba::Hex(0x22B33A)));
    Sticker::Gloss(c, arrow, 0.3f);
    return c;
}

Canvas Rays() {
    Canvas c(256, 256);
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // Twelve rays stand 30 degrees apart. Each spans 0.32 radians, about 18 degrees, which
        // leaves a gap of about 12. The colour fades to zero alpha at radius 126, so the circular
        // cut does not show.
        const float a = 2 * kPi * static_cast<float>(i) / rays;
        const Shape wedge = Shape::Wedge(128, 128, a - 0.16f, a + 0.16f).Intersected(Shape::Circle(128, 128, 126));
        c.Fill(wedge, Brush::Radial(128, 128, 126, Rgba::Hex(0xFFFBE6, 1.0f), Rgba::Hex(0xFFE27A, 0.0f)), 2);
    }
    return c;
}

}  // namespace

void UiSpritePainter::AddJobs(std::vector<ImageJob>& jobs) {
    // Buttons: name, colour.
    const std::vector<std::pair<const char*, Rgba>> buttons = {
        {"ButtonGreen", Rgba::Hex(0x4CD964)}, {"ButtonBlue", Rgba::Hex(0x3DA5FF)},
        {"ButtonOrange", Rgba::Hex(0xFF9F1A)}, {"ButtonRed", Rgba::Hex(0xFF4D4D)},
        {"ButtonYellow", Rgba::Hex(0xFFD23F)}, {"ButtonPurple", Rgba::Hex(0xA66BFF)},
        {"ButtonGrey", Rgba::Hex(0xB0B8C4)},  {"ButtonWhite", Rgba::Hex(0xF4F7FA)},
    };
    for (const auto& [name, colour] : buttons) {
        // C++17 lambdas cannot capture a structured binding, so the colour is copied first. It is
        // captured by value because the button table is gone by the time a draw function runs
        // after AddJobs.
        const Rgba col = colour;
        // The 34 pixels at the bottom start at y 62, above where the face's lower corners begin at
        // y 65, so the curves and the lip keep their height when the button is stretched.
        jobs.push_back(Sliced(name, {28, 34, 28, 34}, [col] { return Button(col); }));
    }

    jobs.push_back(Sliced("Panel", {40, 40, 40, 40}, [] {
        return Panel(Brush::Vertical(4, colours::kWhite, 120, Rgba::Hex(0xE9F0F7)), Rgba::Hex(0x9FB3C8), 28, true);
    }));
    jobs.push_back(Sliced("PanelDark", {36, 36, 36, 36}, [] {
        return Panel(Rgba::Hex(0x1E2A44, 0.85f), Rgba::Hex(0xFFFFFF, 0.25f), 24, false);
    }));
    jobs.push_back(Sliced("PanelBlue", {40, 40, 40, 40}, [] {
        return Panel(Brush::Vertical(4, Rgba::Hex(0x5DB8FF), 120, Rgba::Hex(0x2B86E0)), Rgba::Hex(0x1C5FA8), 28, true);
    }));
    jobs.push_back(Sliced("PanelHeader", {24, 24, 24, 24}, [] {
        return Pill(128, 64, Brush::Vertical(2, Rgba::Hex(0xFFB84D), 62, Rgba::Hex(0xF08A00)), Rgba::Hex(0xB35F00),
                    3, 0.3f, 18);
    }));
    jobs.push_back(Sliced("RoundedWhite", {24, 24, 24, 24}, [] {
        Canvas c(64, 64);
        c.Fill(Shape::RoundedRect(0, 0, 64, 64, 20), colours::kWhite);
        return c;
    }));
    jobs.push_back(Sliced("Slot", {28, 28, 28, 28}, [] { return Slot(false); }));
    jobs.push_back(Sliced("SlotSelected", {28, 28, 28, 28}, [] { return Slot(true); }));
    // The second entry, for the bottom, can be as small as 8 because no rounded corners are left
    // there. The other three must clear the corner radius of 18 plus the margin.
    jobs.push_back(Sliced("Tab", {26, 8, 26, 26}, [] { return Tab(false); }));
    jobs.push_back(Sliced("TabSelected", {26, 8, 26, 26}, [] { return Tab(true); }));
    jobs.push_back(Sliced("InputField", {18, 18, 18, 18}, [] {
        return Pill(96, 48, colours::kWhite, Rgba::Hex(0x9FB3C8), 2.5f, 0, 12);
    }));
    jobs.push_back(Sliced("Dropdown", {18, 18, 18, 18}, [] {
        return Pill(96, 48, Brush::Vertical(0, colours::kWhite, 48, Rgba::Hex(0xE4ECF5)), Rgba::Hex(0x6F87A3), 2.5f,
                    0.2f, 12);
    }));
    jobs.push_back(Job("DropdownArrow", [] {
        Canvas c(32, 32);
        c.Fill(Shape::Polyline({{8, 12}, {16, 21}, {24, 12}}, 2.6f), colours::kInk);
        return c;
    }));
    jobs.push_back(Job("Checkbox", [] {
        Canvas c(64, 64);
        const Shape box = Shape::RoundedRect(6, 6, 58, 58, 12);
        c.Fill(box.Grown(2.5f), Rgba::Hex(0x6F87A3));
        c.Fill(box, Brush::Vertical(6, colours::kWhite, 58, Rgba::Hex(0xE4ECF5)));
        return c;
    }));
    jobs.push_back(Job("SwitchOn", [] { return Switch(true); }));
    jobs.push_back(Job("SwitchOff", [] { return Switch(false); }));

    jobs.push_back(Sliced("ProgressBackground", PillBorder(128, 32), [] {
        return Pill(128, 32, Rgba::Hex(0x1E2A44, 0.75f), Rgba::Hex(0xFFFFFF, 0.9f), 2.5f, 0);
    }));
    jobs.push_back(Sliced("ProgressFill", PillBorder(128, 28), [] {
        return Pill(128, 28, Brush::Vertical(0, Rgba::Hex(0x8CF07A), 28, Rgba::Hex(0x2DBE47)), {}, 0, 0.45f);
    }));
    jobs.push_back(Sliced("ProgressFillOrange", PillBorder(128, 28), [] {
        return Pill(128, 28, Brush::Vertical(0, Rgba::Hex(0xFFD07A), 28, Rgba::Hex(0xF58A00)), {}, 0, 0.45f);
    }));
    jobs.push_back(Sliced("SliderBackground", PillBorder(128, 24), [] {
        return Pill(128, 24, Rgba::Hex(0xC9D6E3), Rgba::Hex(0x8DA2B8), 2, 0);
    }));
    jobs.push_back(Sliced("SliderFill", PillBorder(128, 20), [] {
        return Pill(128, 20, Brush::Vertical(0, Rgba::Hex(0x7CC4FF), 20, Rgba::Hex(0x2B86E0)), {}, 0, 0.4f);
    }));
    jobs.push_back(Sliced("ScrollbarBackground", PillBorder(24, 64), [] {
        return Pill(24, 64, Rgba::Hex(0x1E2A44, 0.3f), {}, 0, 0);
    }));
    jobs.push_back(Sliced("ScrollbarHandle", PillBorder(24, 64), [] {
        return Pill(24, 64, Rgba::Hex(0xFFFFFF, 0.9f), Rgba::Hex(0x6F87A3), 2, 0);
    }));
    jobs.push_back(Job("Knob", [] { return Knob(64, colours::kWhite, Rgba::Hex(0x6F87A3)); }));

    jobs.push_back(Job("JoystickBase", JoystickBase));
    jobs.push_back(Job("JoystickThumb", JoystickThumb));
    jobs.push_back(Job("ArrowLeft", [] { return TouchButton(ArrowSymbol(-kPi / 2), Rgba::Hex(0x1E2A44)); }));
    jobs.push_back(Job("ArrowRight", [] { return TouchButton(ArrowSymbol(kPi / 2), Rgba::Hex(0x1E2A44)); }));
    jobs.push_back(Job("ArrowUp", [] { return TouchButton(ArrowSymbol(0), Rgba::Hex(0x1E2A44)); }));
    jobs.push_back(Job("ArrowDown", [] { return TouchButton(ArrowSymbol(kPi), Rgba::Hex(0x1E2A44)); }));
    jobs.push_back(Job("PedalGas", [] { return Pedal(112, 176, Rgba::Hex(0x4CD964), 5); }));
    jobs.push_back(Job("PedalBrake", [] { return Pedal(144, 144, Rgba::Hex(0xFF4D4D), 4); }));
    jobs.push_back(Job("Handbrake", Handbrake));

    jobs.push_back(Job("MiniMapFrame", MiniMapFrame));
    jobs.push_back(Job("MiniMapMask", [] {
        Canvas c(256, 256);
        c.Fill(Shape::Circle(128, 128, 112), colours::kWhite);
        return c;
    }));
    jobs.push_back(Job("MiniMapPlayer", MiniMapPlayer));
    jobs.push_back(Job("GuideArrow", GuideArrow));
    jobs.push_back(Job("White", [] {
        Canvas c(4, 4);
        c.Clear(colours::kWhite);
        return c;
    }));
    jobs.push_back(Job("Circle", [] {
        Canvas c(64, 64);
        c.Fill(Shape::Circle(32, 32, 31), colours::kWhite);
        return c;
    }));
    jobs.push_back(Job("Glow", [] {
        Canvas c(128, 128);
        // Only the alpha falls towards the rim; the colour stays white, so the glow does not turn
        // grey as it fades.
        c.Fill(Shape::Circle(64, 64, 63), Brush::Radial(64, 64, 63, colours::kWhite, colours::kWhite.WithAlpha(0)));
        return c;
    }));
    jobs.push_back(Job("Rays", Rays));
    jobs.push_back(Job("Vignette", [] {
        Canvas c(256, 256);
        c.Generate([](float x, float y) {
            const float dx = (x - 128) / 128, dy = (y - 128) / 128;
            // Dividing by the square root of 2 makes the distance 1 in the corners. Up to 0.45 the
            // picture is clear, since the clamp stops negative alpha. The middle of a side has d
            // of about 0.71 and alpha of about 0.33, and the corners reach 0.7.
            const float d = std::sqrt(dx * dx + dy * dy) / 1.4142f;
            return Rgba{0, 0, 0, std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f) * 0.7f};
        });
        return c;
    }));
    jobs.push_back(Job("PaintSwatch", [] {
        // White, so a cell can tint it with the paint colour.
        Canvas c(128, 128);
        const Shape swatch = Shape::Circle(64, 62, 50);
        c.Shadow(swatch, 0, 3, 5, {0, 0, 0, 0.3f});
        c.Fill(swatch.Grown(5), Rgba::Hex(0xDDE3EA));
        c.Fill(swatch, colours::kWhite);
        Sticker::Gloss(c, swatch, 0.5f);
        return c;
    }));
}

}  // namespace assetgen
