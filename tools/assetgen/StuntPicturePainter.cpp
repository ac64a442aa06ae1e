/*
 * Paints small scenes of a side-view car with its props and mounts each on a card with a white
 * edge. AddJobs queues one job per picture number, and nothing is painted until a job's draw
 * function calls Picture. Picture fills a scene canvas first and then uses it as the brush for the
 * card. Later fills cover earlier ones, so every scene goes from background to props to car, which
 * puts the car in front.
 */
#include "tools/assetgen/StuntPicturePainter.h"

#include <cmath>
#include <memory>

#include "tools/assetgen/Sticker.h"

namespace assetgen {
namespace {

constexpr float kW = 512, kH = 256, kGroundY = 200;

// Points of a box `w` x `h` centred on (cx, cy), turned by `tilt` radians (screen y down).
std::vector<Point> TurnedBox(float cx, float cy, float w, float h, float tilt) {
    const float c = std::cos(tilt), s = std::sin(tilt);
    std::vector<Point> out;
    // With y down a positive tilt turns clockwise, so a negative one lifts the nose of a car
    // facing right.
    for (auto [x, y] : {std::pair{-w / 2, -h / 2}, std::pair{w / 2, -h / 2}, std::pair{w / 2, h / 2}, std::pair{-w / 2, h / 2}})
        out.push_back({cx + x * c - y * s, cy + x * s + y * c});
    return out;
}

Point Turned(float cx, float cy, float x, float y, float tilt) {
    const float c = std::cos(tilt), s = std::sin(tilt);
    return {cx + x * c - y * s, cy + x * s + y * c};
}

// A side view of a small car, its body centred on (cx, cy), nose to the right.
void Car(Canvas& c, float cx, float cy, float tilt, Rgba paint) {
    const Shape body = Shape::Polygon(TurnedBox(cx, cy, 120, 30, tilt));
    // The cabin's centre is turned with the body, so they stay attached at any tilt. Untilted, the
    // cabin ends 14 above the body's centre and the body starts 15 above it, an overlap of 1.
    const Point cab = Turned(cx, cy, -8, -28, tilt);
    const Shape cabin = Shape::Polygon(TurnedBox(cab.x, cab.y, 64, 28, tilt));
    c.Shadow(body.United(cabin), 0, 4, 6, {0, 0, 0, 0.3f});
    c.Fill(body.United(cabin).Grown(3), colours::kInk);
    c.Fill(body, paint);
    c.Fill(cabin, Rgba::Hex(0xBFE6FF));
    for (float x : {-36.0f, 36.0f}) {
        // A level car's wheels reach 16 + 15 = 31 below cy, so one at cy 168 stands at 199, on the
        // ground line at 200.
        const Point w = Turned(cx, cy, x, 16, tilt);
        c.Fill(Shape::Circle(w.x, w.y, 15), colours::kInk);
        c.Fill(Shape::Circle(w.x, w.y, 6), Rgba::Hex(0xB0B8C4));
    }
    Sticker::Gloss(c, body, 0.2f);
}

void Scene(Canvas& c, Rgba skyTop, Rgba skyBottom) {
    c.Fill(Shape::Rect(0, 0, kW, kH), Brush::Vertical(0, skyTop, kGroundY, skyBottom));
    c.Fill(Shape::Rect(0, kGroundY, kW, kH), Rgba::Hex(0x4E5B6E));
    for (float x = 10; x < kW; x += 60) c.Fill(Shape::Rect(x, kGroundY + 24, x + 30, kGroundY + 30), Rgba::Hex(0xFFD23F));
}

void Star(Canvas& c, float x, float y, float r) {
    const Shape s = Shape::Star(x, y, r, r * 0.45f, 5, -1.5708f);
    c.Fill(s.Grown(3), colours::kInk);
    c.Fill(s, Brush::Vertical(y - r, Rgba::Hex(0xFFF06B), y + r, Rgba::Hex(0xFFB800)));
}

void Ring(Canvas& c, float x, float y, float r, Rgba colour) {
    // The dark ring is 2 larger on both sides, so a rim shows inside and outside the coloured one.
    c.Fill(Shape::Ring(x, y, r, 9).Grown(2), colours::kInk);
    c.Fill(Shape::Ring(x, y, r, 9), colour);
}

}  // namespace

std::string StuntPicturePainter::Path(int number) { return "Stunts/Stunt" + std::to_string(number); }

Canvas StuntPicturePainter::Picture(int number) {
    // Shared ownership, because the image brush below is given the scene as a pointer.
    auto scene = std::make_shared<Canvas>(static_cast<int>(kW), static_cast<int>(kH));
    Canvas& c = *scene;
    const Rgba red = Rgba::Hex(0xE53935), blue = Rgba::Hex(0x1E88E5), green = Rgba::Hex(0x43A047);
    switch (number) {
        case 1: {  // a jump off a ramp
            Scene(c, Rgba::Hex(0x5DC8FF), Rgba::Hex(0xCDEFFF));
            // Rises 60 towards the right; the car is placed beyond its lip with the nose up.
            c.Fill(Shape::Polygon({{40, kGroundY}, {190, kGroundY}, {190, 140}}), Rgba::Hex(0xB07A45));
            Car(c, 330, 90, -0.25f, red);
            break;
        }
        case 2: {  // through a ring of fire
            Scene(c, Rgba::Hex(0x2B2F5C), Rgba::Hex(0xF08A4B));
            Ring(c, 300, 120, 70, Rgba::Hex(0x5A5A5A));
            for (int i = 0; i < 10; ++i) {
                // Ten flames sit 36 degrees apart on the ring's own centre and radius.
                const float a = 6.2832f * static_cast<float>(i) / 10;
                const float x = 300 + 70 * std::cos(a), y = 120 + 70 * std::sin(a);
                c.Fill(Shape::Ellipse(x, y - 8, 9, 16), Rgba::Hex(0xFF9800));
                c.Fill(Shape::Ellipse(x, y - 4, 5, 9), Rgba::Hex(0xFFEB3B));
            }
            Car(c, 250, 150, 0, blue);
            break;
        }
        case 3: {  // a chain of stars
            Scene(c, Rgba::Hex(0x7E57C2), Rgba::Hex(0xE1BEE7));
            for (int i = 0; i < 3; ++i) Star(c, 260 + 80 * static_cast<float>(i), 130, 24);
            Car(c, 130, 168, 0, green);
            break;
        }
        case 4: {  // onto crushable cars
            Scene(c, Rgba::Hex(0x5DC8FF), Rgba::Hex(0xFFE0B2));
            for (int i = 0; i < 3; ++i) {
                const float x = 200 + 100 * static_cast<float>(i);
                c.Fill(Shape::RoundedRect(x - 46, kGroundY - 26, x + 46, kGroundY, 6).Grown(2), colours::kInk);
                c.Fill(Shape::RoundedRect(x - 46, kGroundY - 26, x + 46, kGroundY, 6), Rgba::Hex(0x90A4AE));
            }
            // The wheels reach 140 + 31 = 171 before the tilt, just above the box tops at 174.
            Car(c, 260, 140, 0.05f, Rgba::Hex(0xFF7043));
            break;
        }
        case 5: {  // through the cones
            Scene(c, Rgba::Hex(0x4FC3F7), Rgba::Hex(0xE0F7FA));
            for (int i = 0; i < 5; ++i) {
                const float x = 180 + 70 * static_cast<float>(i);
                const Shape cone = Shape::Polygon({{x - 14, kGroundY}, {x + 14, kGroundY}, {x, kGroundY - 40}});
                c.Fill(cone.Grown(2), colours::kInk);
                c.Fill(cone, Rgba::Hex(0xFF6D00));
                // The stripe is cut to the cone, which is narrower than the rectangle: 22 above
                // the ground the cone is 6.3 to each side of x, the rectangle 9.
                c.Fill(Shape::Rect(x - 9, kGroundY - 22, x + 9, kGroundY - 16).Intersected(cone), colours::kWhite);
            }
            Car(c, 110, 168, 0, Rgba::Hex(0xFDD835));
            break;
        }
        case 6: {  // into barrels
            Scene(c, Rgba::Hex(0x26A69A), Rgba::Hex(0xB2DFDB));
            for (int i = 0; i < 3; ++i) {
                // The middle barrel is raised by 30, giving centres at 170, 140 and 170.
                const float x = 300 + 56 * static_cast<float>(i), y = kGroundY - 30 - (i == 1 ? 30.0f : 0.0f);
                c.Fill(Shape::RoundedRect(x - 20, y - 28, x + 20, y + 28, 8).Grown(2), colours::kInk);
                c.Fill(Shape::RoundedRect(x - 20, y - 28, x + 20, y + 28, 8), red);
                c.Fill(Shape::Rect(x - 20, y - 4, x + 20, y + 4), Rgba::Hex(0xFFCDD2));
            }
            Car(c, 190, 168, 0, blue);
            break;
        }
        case 7: {  // boxes flying
            Scene(c, Rgba::Hex(0xFFB74D), Rgba::Hex(0xFFF3E0));
            for (int i = 0; i < 4; ++i) {
                // Odd boxes are 22 higher and each box a further 10 up: y is 176, 144, 156 and
                // 124.
                const float x = 290 + 50 * static_cast<float>(i), y = kGroundY - 24 - 22 * static_cast<float>(i % 2) - 10 * i;
                const Shape box = Shape::Polygon(TurnedBox(x, y, 40, 40, 0.3f * static_cast<float>(i)));
                c.Fill(box.Grown(2), colours::kInk);
                c.Fill(box, Rgba::Hex(0xA1887F));
            }
            Car(c, 180, 168, 0, green);
            break;
        }
        // Picture 8, and also any number outside 1 to 7, so some scene is always painted.
        default: {  // sky rings
            Scene(c, Rgba::Hex(0x1565C0), Rgba::Hex(0x90CAF9));
            for (int i = 0; i < 3; ++i) Ring(c, 200 + 110 * static_cast<float>(i), 80 + 10 * static_cast<float>(i), 40, Rgba::Hex(0x00E5FF));
            Car(c, 150, 110, -0.15f, red);
            break;
        }
    }
    // A card with rounded corners and a white edge.
    Canvas card(static_cast<int>(kW), static_cast<int>(kH));
    // The frame is inset by 6 and the white shape grows 4 beyond it, leaving 2 unpainted at the
    // canvas edge.
    const Shape frame = Shape::RoundedRect(6, 6, kW - 6, kH - 6, 22);
    card.Fill(frame.Grown(4), colours::kWhite);
    card.Fill(frame, Brush::Image(scene));
    return card;
}

void StuntPicturePainter::AddJobs(std::vector<ImageJob>& jobs) {
    for (int n = 1; n <= kCount; ++n) {
        ImageJob job;
        job.path = Path(n);
        job.kind = AssetKind::Sprite;
        // The number is captured by value, since the job may outlive the loop variable.
        job.draw = [n] { return Picture(n); };
        jobs.push_back(std::move(job));
    }
}

}  // namespace assetgen
