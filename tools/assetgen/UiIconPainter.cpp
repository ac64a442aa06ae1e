/*
 * Paints the interface icons in two styles and queues them as sprite jobs. Plain symbols are
 * functions that return a Shape, which Glyph turns into a white picture; coloured icons paint a
 * canvas of their own, layer over layer, so the order of their fills decides what hides what.
 * AddJobs pairs asset names with these functions, and nothing is painted until a job's draw
 * function is called. Coordinates are pixels on a 128 square centred on kM, apart from the red
 * dot, which has a canvas of 32.
 */
#include "tools/assetgen/UiIconPainter.h"

#include <cmath>
#include <string>

#include "tools/assetgen/Sticker.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kM = 64;  // centre of a 128 icon

// A white symbol with a soft shadow, to sit on a coloured button.
Canvas Glyph(const Shape& symbol) {
    Canvas c(128, 128);
    c.Shadow(symbol, 0, 3, 4, {0, 0, 0, 0.35f});
    c.Fill(symbol, colours::kWhite);
    return c;
}

Shape Gear() {
    Shape g = Shape::Circle(kM, kM, 32);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        // Each tooth is made at the top and turned about the centre in steps of 45 degrees. It
        // starts 20 from the centre, well inside the disc of radius 32, so no gap opens at its
        // root.
        g = g.United(Shape::RoundedRect(kM - 9, kM - 48, kM + 9, kM - 20, 4).Rotated(a, kM, kM));
    }
    return g.Subtracted(Shape::Circle(kM, kM, 14));
}

Shape Speaker() {
    return Shape::RoundedRect(22, 50, 44, 78, 3).United(Shape::Polygon({{40, 50}, {66, 28}, {66, 100}, {40, 78}}).Grown(3));
}

Shape Waves() {
    // The wedge reaches 0.75 radians either side of pi/2, which is to the right, as angles here
    // count clockwise from straight up. It cuts both rings down to arcs.
    const Shape wedge = Shape::Wedge(62, 64, kPi / 2 - 0.75f, kPi / 2 + 0.75f);
    return Shape::Ring(62, 64, 20, 5).United(Shape::Ring(62, 64, 36, 5)).Intersected(wedge);
}

Shape Cross(float cx, float cy, float half, float width) {
    return Shape::Segment({cx - half, cy - half}, {cx + half, cy + half}, width)
        .United(Shape::Segment({cx - half, cy + half}, {cx + half, cy - half}, width));
}

Shape Note() {
    const Shape head1 = Shape::Ellipse(40, 92, 14, 10).Rotated(-0.35f, 40, 92);
    const Shape head2 = Shape::Ellipse(90, 82, 14, 10).Rotated(-0.35f, 90, 82);
    // The stems end at the height of the heads' centres and start inside the sloping beam, so the
    // parts join without gaps.
    const Shape stems = Shape::Rect(48, 34, 56, 92).United(Shape::Rect(98, 24, 106, 82));
    const Shape beam = Shape::Polygon({{48, 30}, {106, 18}, {106, 34}, {48, 46}});
    return head1.United(head2).United(stems).United(beam);
}

// MusicOff first cuts a copy grown by 7 out of the note, so a clear gap separates the slash from
// the note, both being white.
Shape Slash() { return Shape::Segment({24, 24}, {104, 104}, 6); }

Shape Triangle(float cx, float cy, float size) {
    // The tip is 0.6 of the size from cx and the back 0.45, so a size of 64 spans 28.8 to the left
    // and 38.4 to the right before growing.
    return Shape::Polygon({{cx - size * 0.45f, cy - size * 0.6f}, {cx + size * 0.6f, cy}, {cx - size * 0.45f, cy + size * 0.6f}})
        .Grown(5);
}

Shape Home() {
    const Shape roof = Shape::Polygon({{kM, 20}, {112, 62}, {16, 62}}).Grown(4);
    const Shape body = Shape::RoundedRect(30, 56, 98, 106, 5);
    const Shape chimney = Shape::Rect(84, 26, 96, 50);
    // The doorway runs to 110, past the floor at 106, so it opens at the bottom and its lower
    // rounded corners fall outside the house.
    return roof.United(body).United(chimney).Subtracted(Shape::RoundedRect(54, 74, 74, 110, 4));
}

Shape Retry() {
    // An open ring with an arrowhead at its end.
    const Shape ring = Shape::Ring(kM, kM + 4, 34, 8).Subtracted(Shape::Wedge(kM, kM + 4, -0.2f, 0.9f));
    const float a = -0.2f;
    // The angle where the gap starts, turned into a point on the ring with 0 straight up. It comes
    // to about (57.2, 34.7), and the head points right from there into the gap.
    const Point tip{kM + std::sin(a) * 34, kM + 4 - std::cos(a) * 34};
    const Shape head = Shape::Polygon({{tip.x - 2, tip.y - 22}, {tip.x + 20, tip.y}, {tip.x - 2, tip.y + 22}}).Grown(2);
    return ring.United(head);
}

Shape LeftArrow() {
    return Shape::Polygon({{18, kM}, {60, 24}, {60, 104}}).Grown(4).United(Shape::RoundedRect(52, 50, 110, 78, 6));
}

Shape Pause() { return Shape::RoundedRect(32, 24, 56, 104, 7).United(Shape::RoundedRect(72, 24, 96, 104, 7)); }

// The triangle's tip reaches 54 + 38.4 = 92.4 before growing, into the bar that starts at 90.
Shape Next() { return Triangle(54, kM, 64).United(Shape::RoundedRect(90, 26, 104, 102, 5)); }

Shape Horn() {
    // A bulb horn blowing to the right, with three honk lines.
    const Shape bulb = Shape::Circle(26, kM, 16);
    const Shape tube = Shape::Rect(26, 57, 58, 71);
    const Shape bell = Shape::Polygon({{54, 58}, {88, 32}, {88, 96}, {54, 70}}).Grown(3);
    const Shape lines = Shape::Segment({100, 44}, {114, 32}, 4)
                            .United(Shape::Segment({102, kM}, {120, kM}, 4))
                            .United(Shape::Segment({100, 84}, {114, 96}, 4));
    return bulb.United(tube).United(bell).United(lines);
}

// The car panel's cockpit buttons.
Shape IndicatorLeft() {
    // IndicatorRight is this shape mirrored about kM, so a change here alters both buttons.
    return Shape::Polygon({{14, kM}, {62, 18}, {62, 110}}).Grown(4).United(Shape::RoundedRect(56, 46, 112, 82, 6));
}

Shape Hazard() {
    const Shape outer = Shape::Polygon({{kM, 14}, {118, 108}, {10, 108}});
    // The outline leaves the big triangle hollow, so that the small solid one shows inside it.
    return outer.Outline(6).United(Shape::Polygon({{kM, 54}, {84, 90}, {44, 90}}).Grown(2));
}

Shape Headlight() {
    // The ellipse is cut off at x 60 and the rectangle, as tall as the ellipse, squares the right
    // side.
    const Shape lamp = Shape::Ellipse(46, kM, 28, 36).Intersected(Shape::Rect(18, 20, 60, 108)).United(Shape::Rect(46, 28, 60, 100));
    const Shape beams = Shape::Segment({76, 38}, {116, 38}, 5)
                            .United(Shape::Segment({76, kM}, {116, kM}, 5))
                            .United(Shape::Segment({76, 90}, {116, 90}, 5));
    return lamp.United(beams);
}

Shape Wiper() {
    const Shape glass = Shape::Ring(kM, 108, 78, 5).Intersected(Shape::Rect(0, 0, 128, 104));
    const Shape arm = Shape::Segment({kM, 108}, {34, 42}, 6);
    return glass.United(arm).United(Shape::Circle(kM, 106, 10));
}

Shape Power() {
    // The cut ends at 58, above the ring's centre at 70, so it opens the top alone and makes room
    // for the bar.
    const Shape ring = Shape::Ring(kM, 70, 36, 7).Subtracted(Shape::Rect(50, 10, 78, 58));
    return ring.United(Shape::Segment({kM, 18}, {kM, 64}, 7));
}

Shape Camera() {
    const Shape body = Shape::RoundedRect(14, 40, 114, 104, 12);
    const Shape top = Shape::RoundedRect(42, 28, 82, 48, 6);
    const Shape lens = Shape::Ring(kM, 72, 20, 6).United(Shape::Circle(kM, 72, 7));
    // The order matters: the hole of radius 27 would erase the lens if it were cut after joining.
    // Adding the lens last leaves a clear band round its ring.
    return body.United(top).Subtracted(Shape::Circle(kM, 72, 27)).United(lens);
}

Shape Video() {
    const Shape screen = Shape::RoundedRect(10, 26, 118, 102, 16);
    // The play mark is a hole, so the button's colour shows through it.
    return screen.Subtracted(Triangle(66, kM, 44).Grown(0));
}

Shape Drop() {
    // A round body with a point, its sides tangent to the circle.
    const float cy = 78, r = 32, tipY = 12;
    // A line from the tip touches the circle at an angle whose sine is r / (cy - tipY) = 32 / 66.
    // That gives tx about 28 and ty about 62.5, where the straight sides meet the circle smoothly.
    // The tip must stay more than r above cy, or asin has no answer.
    const float theta = std::asin(r / (cy - tipY));
    const float tx = r * std::cos(theta), ty = cy - r * std::sin(theta);
    const Shape round = Shape::Circle(kM, cy, r);
    const Shape tip = Shape::Polygon({{kM, tipY}, {kM + tx, ty}, {kM - tx, ty}});
    return round.United(tip).Subtracted(Shape::Ring(kM, cy, 18, 4).Intersected(Shape::Wedge(kM, cy, 3.6f, 4.6f)));
}

Shape Ladder() {
    Shape s = Shape::RoundedRect(30, 10, 42, 118, 5).United(Shape::RoundedRect(86, 10, 98, 118, 5));
    for (int i = 0; i < 5; ++i) {
        const float y = 24 + 20.0f * static_cast<float>(i);
        // Rungs run from 40 to 88 and so reach 2 into each rail.
        s = s.United(Shape::Rect(40, y, 88, y + 8));
    }
    return s;
}

Shape Hook() {
    const Shape shank = Shape::RoundedRect(58, 14, 70, 74, 4);
    const Shape eye = Shape::Ring(kM, 16, 9, 4);
    // Keeps the ring from y 74 down, where the shank ends, which leaves the bowl of the hook.
    const Shape curve = Shape::Ring(kM - 14, 78, 22, 6).Intersected(Shape::HalfPlane(0, -1, -74));
    const Shape barb = Shape::Polygon({{kM - 42, 78}, {kM - 30, 62}, {kM - 28, 80}}).Grown(2);
    return shank.United(eye).United(curve).United(barb);
}

Canvas StarIcon(bool filled) {
    Canvas c(128, 128);
    // Both states share one star, so swapping the icons does not shift or resize it.
    const Shape star = Shape::Star(kM, 68, 56, 26, 5).Grown(5);
    if (filled) {
        c.Shadow(star, 0, 4, 5, {0, 0, 0, 0.3f});
        c.Fill(star.Grown(4), Rgba::Hex(0xC86B00));
        c.Fill(star, Brush::Vertical(10, Rgba::Hex(0xFFE66B), 118, Rgba::Hex(0xFFA90F)));
        Sticker::Gloss(c, star, 0.45f);
    } else {
        c.Fill(star.Grown(4), Rgba::Hex(0x5A6B80, 0.9f));
        c.Fill(star, Rgba::Hex(0x2A3650, 0.55f));
    }
    return c;
}

Canvas Coin() {
    Canvas c(128, 128);
    const Shape coin = Shape::Circle(kM, 62, 54);
    c.Shadow(coin, 0, 4, 5, {0, 0, 0, 0.3f});
    c.Fill(coin.Grown(3), Rgba::Hex(0xB86E00));
    c.Fill(coin, Brush::Vertical(8, Rgba::Hex(0xFFE07A), 116, Rgba::Hex(0xF5A300)));
    c.Fill(Shape::Ring(kM, 62, 42, 3), Rgba::Hex(0xD98A00));
    // A darker copy 2 lower shows as a thin edge under the pale star, which makes it look raised.
    c.Fill(Shape::Star(kM, 64, 26, 12, 5).Grown(2).Translated(0, 2), Rgba::Hex(0xD98A00));
    c.Fill(Shape::Star(kM, 64, 26, 12, 5).Grown(2), Rgba::Hex(0xFFF3B8));
    Sticker::Gloss(c, coin, 0.35f);
    return c;
}

Canvas FuelCan() {
    Canvas c(128, 128);
    const Rgba red = Rgba::Hex(0xF0443A);
    const Shape body = Shape::Polygon({{30, 40}, {48, 22}, {100, 22}, {100, 114}, {30, 114}}).Grown(6)
                           .Subtracted(Shape::RoundedRect(62, 18, 90, 34, 6));
    const Shape spout = Shape::Polygon({{22, 26}, {36, 12}, {50, 26}, {36, 40}}).Grown(2);
    c.Shadow(body, 0, 4, 5, {0, 0, 0, 0.3f});
    // Painted before the body, which then covers the part of the spout that reaches into it.
    c.Fill(spout.Grown(3), red.Darker(0.5f));
    c.Fill(spout, Rgba::Hex(0xC8CCD0));
    c.Fill(body.Grown(3), red.Darker(0.5f));
    c.Fill(body, Brush::Vertical(16, red.Lighter(0.2f), 120, red.Darker(0.15f)));
    c.Fill(Shape::RoundedRect(40, 48, 90, 106, 8).Outline(2.5f), red.Darker(0.3f));
    c.Fill(Cross(65, 77, 18, 3), red.Darker(0.3f));
    Sticker::Gloss(c, body, 0.3f);
    return c;
}

Canvas Lock() {
    Canvas c(128, 128);
    // The ring is kept down to y 56, and legs centred 24 either side of kM, the ring's radius,
    // carry it on to 66. The body, painted later, starts at 56 and hides their ends.
    const Shape shackle = Shape::Ring(kM, 50, 24, 7).Intersected(Shape::HalfPlane(0, 1, 56))
                              .United(Shape::Rect(33, 48, 47, 66))
                              .United(Shape::Rect(81, 48, 95, 66));
    const Shape body = Shape::RoundedRect(22, 56, 106, 118, 14);
    c.Shadow(body, 0, 4, 5, {0, 0, 0, 0.3f});
    c.Fill(shackle.Grown(3), colours::kInk);
    c.Fill(shackle, Brush::Vertical(20, Rgba::Hex(0xE6EBF0), 66, Rgba::Hex(0x9AA4B1)));
    c.Fill(body.Grown(3), Rgba::Hex(0xA15C00));
    c.Fill(body, Brush::Vertical(56, Rgba::Hex(0xFFD65C), 118, Rgba::Hex(0xF29A00)));
    c.Fill(Shape::Circle(kM, 80, 9).United(Shape::Polygon({{kM - 5, 82}, {kM + 5, 82}, {kM + 7, 102}, {kM - 7, 102}})),
           Rgba::Hex(0x7A4500));
    Sticker::Gloss(c, body, 0.3f);
    return c;
}

Canvas Check(Rgba colour) {
    Canvas c(128, 128);
    const Shape tick = Shape::Polyline({{22, 66}, {50, 94}, {106, 34}}, 11);
    c.Shadow(tick, 0, 4, 5, {0, 0, 0, 0.3f});
    c.Fill(tick.Grown(5), colours::kWhite);
    c.Fill(tick, Brush::Vertical(30, colour.Lighter(0.2f), 100, colour.Darker(0.1f)));
    return c;
}

Canvas Close() {
    Canvas c(128, 128);
    const Shape disc = Shape::Circle(kM, 62, 54);
    const Rgba red = Rgba::Hex(0xFF4D4D);
    c.Shadow(disc, 0, 4, 5, {0, 0, 0, 0.3f});
    c.Fill(disc.Grown(4), colours::kWhite);
    c.Fill(disc, Brush::Vertical(8, red.Lighter(0.15f), 116, red.Darker(0.15f)));
    c.Fill(Cross(kM, 62, 22, 8).Translated(0, 2), red.Darker(0.45f));
    c.Fill(Cross(kM, 62, 22, 8), colours::kWhite);
    Sticker::Gloss(c, disc, 0.3f);
    return c;
}

Canvas RedDot() {
    Canvas c(32, 32);
    c.Fill(Shape::Circle(16, 16, 14), colours::kWhite);
    c.Fill(Shape::Circle(16, 16, 11), Brush::Vertical(5, Rgba::Hex(0xFF6B6B), 27, Rgba::Hex(0xE02424)));
    return c;
}

Canvas Gift() {
    Canvas c(128, 128);
    const Rgba box = Rgba::Hex(0xA66BFF), ribbon = Rgba::Hex(0xFFD23F);
    const Shape body = Shape::RoundedRect(22, 58, 106, 118, 8);
    const Shape lid = Shape::RoundedRect(14, 40, 114, 62, 8);
    const Shape bow = Shape::Ellipse(46, 30, 18, 12).Rotated(0.5f, 46, 30).United(
        Shape::Ellipse(82, 30, 18, 12).Rotated(-0.5f, 82, 30));
    c.Shadow(body.United(lid), 0, 4, 5, {0, 0, 0, 0.3f});
    // The bow goes on before the box, so the lid overlaps its lower edge.
    c.Fill(bow.Grown(3), ribbon.Darker(0.45f));
    c.Fill(bow, ribbon);
    c.Fill(body.United(lid).Grown(3), box.Darker(0.5f));
    c.Fill(body, Brush::Vertical(58, box, 118, box.Darker(0.2f)));
    c.Fill(lid, Brush::Vertical(40, box.Lighter(0.2f), 62, box));
    c.Fill(Shape::Rect(56, 40, 72, 118), ribbon);
    c.Fill(Shape::Circle(kM, 38, 8), ribbon.Darker(0.1f));
    Sticker::Gloss(c, lid, 0.35f);
    return c;
}

Canvas Trophy() {
    Canvas c(128, 128);
    const Shape cup = Shape::Polygon({{28, 18}, {100, 18}, {92, 60}, {kM, 76}, {36, 60}}).Grown(4);
    // The inner side of each ring runs into the cup, leaving the outer side as a handle.
    const Shape handles = Shape::Ring(26, 38, 14, 4).United(Shape::Ring(102, 38, 14, 4));
    const Shape stem = Shape::Rect(56, 70, 72, 94);
    const Shape base = Shape::RoundedRect(34, 92, 94, 112, 5);
    const Shape all = cup.United(handles).United(stem).United(base);
    c.Shadow(all, 0, 4, 5, {0, 0, 0, 0.3f});
    // Growing the union gives one rim round the outside, with no dark lines where the parts meet.
    c.Fill(all.Grown(3), Rgba::Hex(0xA15C00));
    c.Fill(all, Brush::Vertical(14, Rgba::Hex(0xFFE07A), 112, Rgba::Hex(0xF29A00)));
    c.Fill(Shape::Star(kM, 42, 14, 6, 5), Rgba::Hex(0xFFF6C9));
    Sticker::Gloss(c, cup, 0.35f);
    return c;
}

Canvas Installed() {
    Canvas c(128, 128);
    const Shape badge = Shape::Circle(kM, 62, 52);
    c.Shadow(badge, 0, 4, 5, {0, 0, 0, 0.3f});
    c.Fill(badge.Grown(4), Rgba::Hex(0x23913A));
    c.Fill(badge, Brush::Vertical(10, Rgba::Hex(0x7BEA8C), 114, Rgba::Hex(0x34B84A)));
    const Shape tick = Shape::Polyline({{36, 64}, {56, 84}, {92, 44}}, 8);
    c.Fill(tick.Translated(0, 2), Rgba::Hex(0x1E7A31));
    c.Fill(tick, colours::kWhite);
    Sticker::Gloss(c, badge, 0.3f);
    return c;
}

ImageJob Job(std::string path, std::function<Canvas()> draw) {
    ImageJob j;
    j.path = std::move(path);
    j.kind = AssetKind::Sprite;
    j.draw = std::move(draw);
    return j;
}

}  // namespace

void UiIconPainter::AddJobs(std::vector<ImageJob>& jobs) {
    const std::vector<std::pair<const char*, std::function<Shape()>>> glyphs = {
        {"Settings", Gear},
        {"SoundOn", [] { return Speaker().United(Waves()); }},
        {"SoundOff", [] { return Speaker().United(Cross(92, 64, 14, 5)); }},
        {"MusicOn", Note},
        {"MusicOff", [] { return Note().Subtracted(Slash().Grown(7)).United(Slash()); }},
        {"Pause", Pause},
        {"Play", [] { return Triangle(70, kM, 76); }},
        {"Home", Home},
        {"Retry", Retry},
        {"Next", Next},
        {"Back", LeftArrow},
        {"Horn", Horn},
        {"IndicatorLeft", IndicatorLeft},
        {"IndicatorRight", [] { return IndicatorLeft().MirroredX(kM); }},
        {"Hazard", Hazard},
        {"Headlight", Headlight},
        {"Wiper", Wiper},
        {"Engine", Power},
        {"CameraSwitch", Camera},
        {"Video", Video},
        {"Water", Drop},
        {"Ladder", Ladder},
        {"Hook", Hook},
    };
    for (const auto& [name, shape] : glyphs) {
        // Structured bindings cannot be captured by a lambda before C++20, and the copy also lets
        // the job outlive the table.
        const auto make = shape;
        jobs.push_back(Job(std::string("UI/") + name, [make] { return Glyph(make()); }));
    }
    // These paint their own canvas, so they skip Glyph and go to Job directly.
    jobs.push_back(Job("UI/StarFilled", [] { return StarIcon(true); }));
    jobs.push_back(Job("UI/StarEmpty", [] { return StarIcon(false); }));
    jobs.push_back(Job("UI/Coin", Coin));
    jobs.push_back(Job("UI/FuelCan", FuelCan));
    jobs.push_back(Job("UI/Lock", Lock));
    jobs.push_back(Job("UI/Check", [] { return Check(Rgba::Hex(0x4CD964)); }));
    jobs.push_back(Job("UI/Close", Close));
    jobs.push_back(Job("UI/RedDot", RedDot));
    jobs.push_back(Job("UI/Gift", Gift));
    jobs.push_back(Job("UI/Trophy", Trophy));
    jobs.push_back(Job("Icon/Installed", Installed));
}

}  // namespace assetgen
