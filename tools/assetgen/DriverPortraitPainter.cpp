/*
 * Draws a round cartoon portrait for each vehicle's driver from the flags and colours in
 * DriverLook. Paint works back to front on a square layer: back hair, shoulders and neck, face,
 * top hair, headwear. It then fills a circular frame with that layer, so whatever reaches past the
 * circle is cut away. The helpers share one set of head coordinates and rely on being called in
 * that order, since each covers part of what came before. AddJobs only queues the drawings as jobs
 * for later.
 */
#include "tools/assetgen/DriverPortraitPainter.h"

#include <cmath>
#include <memory>

namespace assetgen {
namespace {

// Features are placed relative to this centre and radii, with y growing downwards, so minus kHeadY
// offsets lie towards the hair. The face spans x 37 to 91 and y 25 to 87 on the 128-pixel canvas.
constexpr float kCx = 64;
constexpr float kHeadY = 56;  // centre of the face
constexpr float kHeadRx = 27, kHeadRy = 31;

using HS = HairStyle;

// Runs before the shoulders and face, so only hair that sticks out around them stays visible.
// Styles with nothing behind the head fall through to the default.
void HairBehind(Canvas& c, const DriverLook& look, Rgba hair) {
    switch (look.hairStyle) {
        case HS::Long:
            c.Fill(Shape::RoundedRect(kCx - 35, kHeadY - 26, kCx + 35, kHeadY + 40, 22), hair);
            break;
        case HS::Bob:
            c.Fill(Shape::RoundedRect(kCx - 34, kHeadY - 28, kCx + 34, kHeadY + 20, 20), hair);
            break;
        case HS::Ponytail:
            c.Fill(Shape::Ellipse(kCx + 32, kHeadY + 4, 10, 22).Rotated(-0.4f, kCx + 32, kHeadY + 4), hair);
            break;
        // Spans y 7 to 33. The top hair reaches up to y 19, so the upper part of the bun shows
        // above it.
        case HS::Bun: c.Fill(Shape::Circle(kCx, kHeadY - 36, 13), hair); break;
        case HS::Curly:
            for (int i = 0; i < 9; ++i) {
                // Nine curls sweep from -2.2 to 2.2 radians, with 0 straight up: i = 4 lands at
                // (64, 19) above the head, and the ends curl round below the ears.
                const float a = -2.2f + 0.55f * static_cast<float>(i);
                c.Fill(Shape::Circle(kCx + std::sin(a) * 31, kHeadY - 4 - std::cos(a) * 33, 12), hair);
            }
            break;
        default: break;
    }
}

void HairOnTop(Canvas& c, const DriverLook& look, Rgba hair) {
    // An ellipse slightly wider than the face, cut at y 42 so that the hair ends on the forehead
    // and leaves the eyes free.
    const Shape cap = Shape::Ellipse(kCx, kHeadY - 12, kHeadRx + 3, kHeadRy - 6)
                          .Intersected(Shape::HalfPlane(0, 1, kHeadY - 14));
    switch (look.hairStyle) {
        case HS::Bald:
            // Just the sides.
            c.Fill(Shape::Ellipse(kCx - kHeadRx + 2, kHeadY - 6, 6, 12), hair);
            c.Fill(Shape::Ellipse(kCx + kHeadRx - 2, kHeadY - 6, 6, 12), hair);
            break;
        case HS::Spiky: {
            // The outline starts at the left temple, zigzags across and ends at the right temple.
            // Each step adds a valley at y 26 and a tip at y 12 or 17, alternating so that the
            // spikes look uneven.
            std::vector<Point> pts = {{kCx - 30, kHeadY - 8}};
            for (int i = 0; i <= 6; ++i) {
                const float x = kCx - 28 + 9.3f * static_cast<float>(i);
                pts.push_back({x - 4, kHeadY - 30});
                pts.push_back({x + 1, kHeadY - 44 + (i % 2) * 5.0f});
            }
            pts.push_back({kCx + 30, kHeadY - 8});
            c.Fill(Shape::Polygon(pts).Grown(1.5f), hair);
            break;
        }
        case HS::Curly:
            c.Fill(cap, hair);
            // Lighter curls over the cap; drawn before it they would be hidden.
            for (int i = 0; i < 5; ++i)
                c.Fill(Shape::Circle(kCx - 20 + 10.0f * static_cast<float>(i), kHeadY - 24, 8), hair.Lighter(0.08f));
            break;
        default:
            // Short, Long, Bob, Bun and Ponytail share this front and differ only in what
            // HairBehind drew.
            c.Fill(cap, hair);
            // A side parting sweep.
            c.Fill(Shape::Ellipse(kCx + 6, kHeadY - 22, 18, 7).Rotated(0.25f, kCx + 6, kHeadY - 22),
                   hair.Lighter(0.12f));
            break;
    }
}

// Comes after the hair so that it covers it. Cap and helmet take the shirt colour and so match the
// outfit; the headset has a fixed dark one.
void DrawHeadwear(Canvas& c, const DriverLook& look, Rgba shirt) {
    switch (look.headwear) {
        case Headwear::Cap: {
            const Rgba capColour = shirt.Darker(0.1f);
            c.Fill(Shape::Ellipse(kCx, kHeadY - 22, kHeadRx + 4, 16).Intersected(Shape::HalfPlane(0, 1, kHeadY - 18)),
                   capColour);
            // The peak straddles the cap's cut edge at y 38 and hides it. It reaches 38 pixels to
            // the right but 32 to the left, which turns the cap slightly to one side.
            c.Fill(Shape::RoundedRect(kCx - 32, kHeadY - 21, kCx + 38, kHeadY - 15, 3), capColour.Darker(0.25f));
            c.Fill(Shape::Circle(kCx, kHeadY - 30, 4), colours::kGold);
            break;
        }
        case Headwear::Headset: {
            const Rgba band = Rgba::Hex(0x2C3440);
            c.Fill(Shape::Ring(kCx, kHeadY - 4, kHeadRx + 4, 3).Intersected(Shape::HalfPlane(0, 1, kHeadY - 4)), band);
            c.Fill(Shape::RoundedRect(kCx - kHeadRx - 9, kHeadY - 10, kCx - kHeadRx + 3, kHeadY + 10, 5), band);
            c.Fill(Shape::RoundedRect(kCx + kHeadRx - 3, kHeadY - 10, kCx + kHeadRx + 9, kHeadY + 10, 5), band);
            // The microphone arm runs from the left ear pad to (56, 80), where the next circle
            // puts the microphone.
            c.Fill(Shape::Polyline({{kCx - kHeadRx - 3, kHeadY + 8}, {kCx - 18, kHeadY + 24}, {kCx - 8, kHeadY + 24}},
                                   1.8f),
                   band);
            c.Fill(Shape::Circle(kCx - 8, kHeadY + 24, 3), band);
            break;
        }
        case Headwear::Helmet: {
            const Rgba shell = shirt;
            c.Fill(Shape::Ellipse(kCx, kHeadY - 14, kHeadRx + 7, kHeadRy - 2).Intersected(Shape::HalfPlane(0, 1, kHeadY - 10)),
                   shell);
            // The brim covers y 43 to 49, hiding the dome's flat cut at y 46.
            c.Fill(Shape::RoundedRect(kCx - kHeadRx - 10, kHeadY - 13, kCx + kHeadRx + 10, kHeadY - 7, 3),
                   shell.Darker(0.25f));
            c.Fill(Shape::RoundedRect(kCx - 6, kHeadY - 44, kCx + 6, kHeadY - 14, 5), shell.Lighter(0.25f));
            break;
        }
        case Headwear::None: break;
    }
}

void Face(Canvas& c, const DriverLook& look, Rgba skin) {
    const Rgba ink = colours::kInk;
    // Ears, head, cheeks.
    c.Fill(Shape::Ellipse(kCx - kHeadRx, kHeadY + 2, 6, 8), skin.Darker(0.05f));
    // Ears go in before the head, which then covers their inner halves.
    c.Fill(Shape::Ellipse(kCx + kHeadRx, kHeadY + 2, 6, 8), skin.Darker(0.05f));
    c.Fill(Shape::Ellipse(kCx, kHeadY, kHeadRx, kHeadRy), Brush::Vertical(kHeadY - kHeadRy, skin.Lighter(0.06f),
                                                                          kHeadY + kHeadRy, skin.Darker(0.06f)));
    c.Fill(Shape::Circle(kCx - 16, kHeadY + 12, 6), Rgba::Hex(0xFF7A7A, 0.35f), 4);
    c.Fill(Shape::Circle(kCx + 16, kHeadY + 12, 6), Rgba::Hex(0xFF7A7A, 0.35f), 4);
    // Eyes with a glint, brows.
    for (float side : {-1.0f, 1.0f}) {
        const float ex = kCx + side * 11;
        c.Fill(Shape::Ellipse(ex, kHeadY + 2, 5.5f, 6.5f), colours::kWhite);
        // Pupil and glint are shifted the same way in both eyes rather than mirrored, so the eyes
        // look in one direction.
        c.Fill(Shape::Circle(ex + 0.5f, kHeadY + 3, 3.6f), ink);
        c.Fill(Shape::Circle(ex + 1.8f, kHeadY + 1.5f, 1.3f), colours::kWhite);
        c.Fill(Shape::Segment({ex - 6, kHeadY - 8 + side * 0.0f}, {ex + 5, kHeadY - 9.5f}, 1.6f),
               Rgba::From(look.hair).Darker(0.2f));
    }
    // Nose and smile.
    c.Fill(Shape::Ellipse(kCx, kHeadY + 11, 3.5f, 2.6f), skin.Darker(0.18f));
    // Only the part of the ring below y 72 is kept, which leaves the lower arc as a smile.
    const Shape smile = Shape::Ring(kCx, kHeadY + 10, 11, 1.8f).Intersected(Shape::HalfPlane(0, -1, -(kHeadY + 16)));
    c.Fill(smile, ink);
    if (look.beard) {
        const Rgba hair = Rgba::From(look.hair);
        // Covers the lower face from y 66 and a little past the chin, with a hole left for the
        // mouth. It hides most of the smile, so a separate mouth is drawn in the hole.
        const Shape beard = Shape::Ellipse(kCx, kHeadY + 14, kHeadRx - 1, kHeadRy - 10)
                                .Intersected(Shape::HalfPlane(0, -1, -(kHeadY + 10)))
                                .Subtracted(Shape::Ellipse(kCx, kHeadY + 19, 8, 4));
        c.Fill(beard, hair.WithAlpha(0.95f));
        c.Fill(Shape::Ellipse(kCx, kHeadY + 19, 7, 2.5f), Rgba::Hex(0xB5524A));
    }
    if (look.glasses) {
        for (float side : {-1.0f, 1.0f})
            c.Fill(Shape::RoundedRect(kCx + side * 11 - 8, kHeadY - 5, kCx + side * 11 + 8, kHeadY + 8, 4).Outline(1.4f),
                   ink);
        // The bridge from x 61 to 67 exactly fills the gap between the two lenses.
        c.Fill(Shape::Segment({kCx - 3, kHeadY}, {kCx + 3, kHeadY}, 1.2f), ink);
    }
}

}  // namespace

Canvas DriverPortraitPainter::Paint(const DriverLook& look, Rgba backdrop) {
    const Rgba skin = Rgba::From(look.skin), hair = Rgba::From(look.hair), shirt = Rgba::From(look.shirt);
    // Held by a shared pointer because the image brush below takes it in that form.
    auto layer = std::make_shared<Canvas>(kSize, kSize);
    Canvas& p = *layer;
    p.Clear(backdrop);
    p.Fill(Shape::Rect(0, 0, kSize, kSize), Brush::Radial(kCx, 40, 90, backdrop.Lighter(0.35f), backdrop.Darker(0.1f)));
    HairBehind(p, look, hair);
    // Shoulders and neck.
    p.Fill(Shape::RoundedRect(kCx - 52, 96, kCx + 52, 150, 30), Brush::Vertical(96, shirt.Lighter(0.08f), 128,
                                                                               shirt.Darker(0.1f)));
    p.Fill(Shape::Polygon({{kCx - 14, 98}, {kCx, 112}, {kCx + 14, 98}}).Grown(1), shirt.Darker(0.25f));
    // The neck starts at y 78, above the chin at 87, so the face drawn next overlaps it without a
    // gap.
    p.Fill(Shape::RoundedRect(kCx - 10, 78, kCx + 10, 102, 6), skin.Darker(0.12f));
    Face(p, look, skin);
    HairOnTop(p, look, hair);
    DrawHeadwear(p, look, shirt);

    // Everything inside a round frame.
    Canvas c(kSize, kSize);
    // kCx serves for both axes because it is the middle of the square canvas. Radius 60 plus the
    // 3-pixel white rim gives 63, which just fits within 64.
    const Shape frame = Shape::Circle(kCx, kCx, 60);
    c.Shadow(frame, 0, 2, 5, {0, 0, 0, 0.3f});
    c.Fill(frame.Grown(3), colours::kWhite);
    // Layer and result have the same size, so the face keeps the position it was painted at.
    c.Fill(frame, Brush::Image(layer));
    c.Fill(frame.Outline(1.0f).Translated(0, 0), colours::kInk.WithAlpha(0.25f));
    return c;
}

void DriverPortraitPainter::AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs) {
    for (size_t i = 0; i < tables.vehicles.size(); ++i) {
        const VehicleRow& v = tables.vehicles[i];
        ImageJob job;
        job.path = "Icon/" + ContentTables::DriverHeadImage(static_cast<int>(i));
        job.kind = AssetKind::Sprite;
        const DriverLook look = v.driver.look;
        // A soft backdrop in the vehicle's own colour ties the card to its vehicle.
        const Rgba backdrop = Rgba::From(v.paints[0].colour).Mix(colours::kWhite, 0.45f);
        // Look and backdrop are captured by value, so the job can run after this loop without
        // touching the tables.
        job.draw = [look, backdrop] { return Paint(look, backdrop); };
        jobs.push_back(std::move(job));
    }
}

}  // namespace assetgen
