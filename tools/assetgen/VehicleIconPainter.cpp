/*
 * Draws a side view of each vehicle in the content tables, facing right, and queues one icon job
 * per row. Paint wraps a canvas and a row in a Drawing and picks the painter from the body type.
 * Painters work in a fixed order: register the outline shapes and wheels, call Backdrop for the
 * shadow and dark outline, then lay paint, glass and details on top. Shapes registered after
 * Backdrop would get no outline. Paint adds the wheels of road vehicles at the end, while
 * helicopters that have wheels draw them themselves.
 */
#include "tools/assetgen/VehicleIconPainter.h"

#include <cmath>
#include <memory>

#include "tools/assetgen/PaintPatternPainter.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/Sticker.h"
#include "tools/assetgen/WheelPainter.h"

namespace assetgen {
namespace {

using VB = VehicleBody;
// The y of the ground line, with y growing downwards. Wheels are placed so that they touch it: one
// of radius 20 has its centre at y 96.
constexpr float kGround = 116;
constexpr float kOutline = 3;

const Rgba kGlassTop = Rgba::Hex(0xD6F1FF);
const Rgba kGlassBottom = Rgba::Hex(0x6FB8E6);
const Rgba kTrim = Rgba::Hex(0x3A4656);
const Rgba kHeadlight = Rgba::Hex(0xFFF4C2);
const Rgba kTailLight = Rgba::Hex(0xFF4040);
const Rgba kSirenRed = Rgba::Hex(0xFF3B30);
const Rgba kSirenBlue = Rgba::Hex(0x2F80FF);

// The gradient is fitted to the bounds of the given shape, so a small porthole and a tall
// windscreen both run through the full range from light to dark.
Brush Glass(const Shape& s) { return Brush::Vertical(s.bounds().y0, kGlassTop, s.bounds().y1, kGlassBottom); }

// Everything one vehicle drawing needs: the paint laid over the body, the wheels, and the
// silhouette the outline is drawn from.
class Drawing {
public:
    // Keeps references to the canvas and the row, so both must outlive this object.
    Drawing(Canvas& canvas, const VehicleRow& v) : c(canvas), vehicle(v) {}

    // The factory paint (pattern and all) spread over the given box.
    Brush Paint(const Bounds& box) const {
        // Fractions are cut off, and a very thin or empty box still gives a canvas of at least 1 x
        // 1.
        const int w = std::max(1, static_cast<int>(box.x1 - box.x0));
        const int h = std::max(1, static_cast<int>(box.y1 - box.y0));
        // The finish is held by a shared pointer because the returned brush still needs the image
        // after this function has ended.
        auto finish = std::make_shared<Canvas>(w, h);
        // The seed comes from the vehicle's key, so separate Paint calls for one vehicle use the
        // same seed. Only the first paint in the row is used, so the row needs at least one.
        PaintPatternPainter::Paint(*finish, vehicle.paints[0], Random::SeedOf(vehicle.key));
        return Brush::Image(finish, box.x0, box.y0);
    }
    Rgba Accent() const {
        const PaintStyle& p = vehicle.paints[0];
        // A solid paint takes no separate accent; its trim is a darker shade of the main colour.
        // Other patterns use their own accent colour.
        return p.pattern == PaintPattern::Solid ? Rgba::From(p.colour).Darker(0.3f) : Rgba::From(p.accent);
    }

    // The first shape starts the outline and later ones are merged into it. The union is built
    // from the old shape before the pointer is replaced.
    void AddSilhouette(const Shape& s) { silhouette_ = silhouette_ ? std::make_unique<Shape>(silhouette_->United(s))
                                                                   : std::make_unique<Shape>(s); }
    // Stores the wheel for Wheels and also adds it to the outline, so the call has to come before
    // Backdrop. The centre is put one radius above the ground.
    void AddWheel(float cx, float r) {
        wheels_.push_back({cx, kGround - r, r});
        AddSilhouette(Shape::Circle(cx, kGround - r, r));
    }

    // Ground shadow and the dark outline behind everything.
    void Backdrop() {
        // With nothing registered there are no bounds to work from, so neither shadow nor outline
        // is drawn.
        if (!silhouette_) return;
        const Bounds& b = silhouette_->bounds();
        // The shadow is as wide as the outline and centred under it. For a body from x 16 to 240
        // that gives a centre of 128 and a half width of 112.
        c.Fill(Shape::Ellipse((b.x0 + b.x1) * 0.5f, kGround + 2, (b.x1 - b.x0) * 0.5f, 6), Rgba{0, 0, 0, 0.28f}, 6);
        // A solid ink copy, grown by kOutline. The body painted over it hides all but a rim 3
        // pixels wide, and gaps the painter leaves open show ink.
        c.Fill(silhouette_->Grown(kOutline), colours::kInk);
    }
    void Wheels() {
        for (const WheelSpot& w : wheels_) {
            // Each wheel gets its own thin ink ring, 1.8 pixels wide, because it is drawn over the
            // body, where the shared outline is already covered.
            c.Fill(Shape::Circle(w.x, w.y, w.r + kOutline * 0.6f), colours::kInk);
            WheelPainter::Paint(c, vehicle.wheels[0], w.x, w.y, w.r);
        }
    }
    // A dark wheel arch cut into the body.
    void Arch(float cx, float r) { c.Fill(Shape::Circle(cx, kGround - r, r + 5), colours::kInk.Lighter(0.1f)); }

    Canvas& c;
    const VehicleRow& vehicle;

private:
    struct WheelSpot {
        float x, y, r;
    };
    // Null until the first AddSilhouette call; Backdrop relies on that to detect an empty drawing.
    std::unique_ptr<Shape> silhouette_;
    std::vector<WheelSpot> wheels_;
};

// Growing the polygon rounds its corners but also moves its edges outwards by the same amount. A
// cabin with its top points at y 36 and a rounding of 5 therefore reaches up to y 31.
Shape Poly(std::vector<Point> pts, float round = 3) { return Shape::Polygon(std::move(pts)).Grown(round); }

// Brings its own ink border, so callers can add it after Backdrop without registering it in the
// outline. The red and blue halves meet in the middle: for x 112 to 152 they change at 132.
void Lightbar(Canvas& c, float x0, float y0, float x1, float y1) {
    const float mid = (x0 + x1) * 0.5f;
    c.Fill(Shape::RoundedRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, 4), colours::kInk);
    c.Fill(Shape::RoundedRect(x0, y0, mid, y1, 3), kSirenRed);
    c.Fill(Shape::RoundedRect(mid, y0, x1, y1, 3), kSirenBlue);
    c.Fill(Shape::RoundedRect(x0 + 3, y0 + 1, x1 - 3, y0 + 3, 1), colours::kWhite.WithAlpha(0.6f));
}

void Cross(Canvas& c, float cx, float cy, float size, Rgba colour) {
    // The arms are about a third as thick as the cross is long: 10.2 pixels for a size of 30. The
    // white copy below sets it off from the paint.
    const float t = size * 0.34f;
    const Shape cross = Shape::Rect(cx - t / 2, cy - size / 2, cx + t / 2, cy + size / 2)
                            .United(Shape::Rect(cx - size / 2, cy - t / 2, cx + size / 2, cy + t / 2));
    c.Fill(cross.Grown(3), colours::kWhite);
    c.Fill(cross, colour);
}

// --- cars (facing right) -------------------------------------------------------------------

struct CarPlan {
    Shape lower;                  // main body
    Shape cabin;                  // roof and pillars
    std::vector<Shape> windows;
    // The x of both wheel centres and their common radius. Their height is not stored, as it
    // follows from kGround.
    float rearWheel, frontWheel, wheelR;
};

// Calls Backdrop itself, so a caller with extra parts, such as a spoiler, must register them
// first. It draws the arches but not the wheels, which Paint adds once the details are done.
void DrawCar(Drawing& d, const CarPlan& plan) {
    d.AddSilhouette(plan.lower);
    d.AddSilhouette(plan.cabin);
    d.AddWheel(plan.rearWheel, plan.wheelR);
    d.AddWheel(plan.frontWheel, plan.wheelR);
    d.Backdrop();
    // One brush covers the joint box of body and cabin, so a pattern runs across both without a
    // break. Two separate brushes would start the pattern again at the seam.
    const Bounds body = plan.lower.bounds().United(plan.cabin.bounds());
    const Brush paint = d.Paint(body);
    d.c.Fill(plan.cabin, paint);
    d.c.Fill(plan.lower, paint);
    for (const Shape& w : plan.windows) {
        d.c.Fill(w.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
        d.c.Fill(w, Glass(w));
        // A diagonal glint on each window.
        const Bounds& b = w.bounds();
        // The glint leans to the right, from 30 percent of the width at the bottom to 55 percent
        // at the top, and is clipped to the pane.
        d.c.Fill(w.Intersected(Shape::Segment({b.x0 + (b.x1 - b.x0) * 0.3f, b.y1}, {b.x0 + (b.x1 - b.x0) * 0.55f, b.y0},
                                               3)),
                  colours::kWhite.WithAlpha(0.45f));
    }
    Sticker::Gloss(d.c, plan.lower, 0.22f);
    // The arches come after the gloss so that they stay dark, and are 5 pixels larger than the
    // wheel to leave a gap around the tyre.
    d.Arch(plan.rearWheel, plan.wheelR);
    d.Arch(plan.frontWheel, plan.wheelR);
}

// The two x values are the outer ends of the car, and the lamps extend inwards from them.
void Lamps(Canvas& c, float rearX, float frontX, float y) {
    c.Fill(Shape::RoundedRect(frontX - 10, y, frontX, y + 9, 3), kHeadlight);
    c.Fill(Shape::RoundedRect(rearX, y, rearX + 8, y + 10, 3), kTailLight);
}

// Unlike the lamps, the bumpers stick out 3 pixels beyond the given ends.
void Bumpers(Canvas& c, float rearX, float frontX, float y) {
    c.Fill(Shape::RoundedRect(frontX - 12, y, frontX + 3, y + 9, 4), kTrim);
    c.Fill(Shape::RoundedRect(rearX - 3, y, rearX + 12, y + 9, 4), kTrim);
}

void Saloon(Drawing& d, bool police) {
    CarPlan p{Shape::RoundedRect(16, 62, 240, 100, 16), Poly({{74, 64}, {98, 36}, {166, 36}, {196, 64}}, 5),
              {Poly({{152, 42}, {164, 42}, {184, 60}, {152, 60}}, 1), Poly({{104, 42}, {146, 42}, {146, 60}, {86, 60}}, 1)},
              64, 192, 20};
    DrawCar(d, p);
    d.c.Fill(Shape::Rect(148, 64, 150, 96), colours::kInk.WithAlpha(0.5f));
    d.c.Fill(Shape::RoundedRect(126, 70, 138, 73, 1.5f), kTrim);
    d.c.Fill(Shape::RoundedRect(172, 70, 184, 73, 1.5f), kTrim);
    Lamps(d.c, 16, 240, 68);
    Bumpers(d.c, 14, 242, 88);
    if (police) {
        // The bar is centred on x 132, the middle of the roof, and overlaps the roof edge at y 31
        // so that no gap shows.
        Lightbar(d.c, 112, 24, 152, 33);
        d.c.Fill(Shape::Star(168, 82, 8, 3.6f, 5), colours::kGold);
    }
}

void SportsCoupe(Drawing& d) {
    CarPlan p{Poly({{12, 70}, {20, 64}, {200, 62}, {244, 78}, {246, 100}, {12, 100}}, 6),
              Poly({{84, 66}, {122, 44}, {166, 44}, {214, 66}}, 5),
              {Poly({{126, 49}, {162, 49}, {200, 64}, {106, 64}}, 1)},
              62, 196, 20};
    // The spoiler blade must be registered before DrawCar, which draws the outline. It is painted
    // only afterwards, so that it lies over the body.
    d.AddSilhouette(Shape::RoundedRect(12, 48, 44, 56, 3));
    DrawCar(d, p);
    // Spoiler on its strut.
    d.c.Fill(Shape::Rect(24, 54, 30, 66), kTrim);
    d.c.Fill(Shape::RoundedRect(12, 48, 44, 56, 3), d.Accent());
    d.c.Fill(Shape::Rect(150, 66, 152, 96), colours::kInk.WithAlpha(0.5f));
    d.c.Fill(Shape::RoundedRect(100, 84, 140, 90, 3), colours::kInk.WithAlpha(0.35f));  // side vent
    Lamps(d.c, 14, 244, 76);
    Bumpers(d.c, 12, 244, 92);
}

void Pickup(Drawing& d) {
    CarPlan p{Shape::RoundedRect(14, 60, 242, 100, 10), Poly({{136, 62}, {144, 30}, {194, 30}, {214, 62}}, 5),
              {Poly({{154, 36}, {190, 36}, {204, 58}, {154, 58}}, 1)},
              64, 196, 22};
    // Registered ahead of DrawCar for the same reason as the coupe's spoiler. Its paint comes
    // later from a brush of its own, so a pattern starts afresh on the bed side.
    d.AddSilhouette(Shape::RoundedRect(14, 50, 130, 64, 4));
    DrawCar(d, p);
    // The open bed: its raised side and tailgate.
    d.c.Fill(Shape::RoundedRect(14, 50, 130, 64, 4), d.Paint({14, 50, 130, 64}));
    d.c.Fill(Shape::RoundedRect(20, 54, 124, 58, 2), colours::kInk.WithAlpha(0.35f));
    d.c.Fill(Shape::Rect(144, 62, 146, 96), colours::kInk.WithAlpha(0.5f));
    Lamps(d.c, 14, 242, 68);
    Bumpers(d.c, 12, 244, 88);
}

void Bus(Drawing& d) {
    const Shape body = Shape::RoundedRect(10, 22, 246, 104, 14);
    d.AddSilhouette(body);
    d.AddWheel(58, 18);
    d.AddWheel(200, 18);
    d.Backdrop();
    d.c.Fill(body, d.Paint(body.bounds()));
    Sticker::Gloss(d.c, body, 0.18f);
    for (int i = 0; i < 5; ++i) {
        // Windows are 32 wide and 38 apart, starting at x 20. The fifth ends at x 204, clear of
        // the windscreen at 214.
        const float x0 = 20 + 38.0f * static_cast<float>(i);
        const Shape w = Shape::RoundedRect(x0, 32, x0 + 32, 60, 5);
        d.c.Fill(w.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
        d.c.Fill(w, Glass(w));
    }
    const Shape screen = Shape::RoundedRect(214, 30, 240, 64, 6);
    d.c.Fill(screen.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
    d.c.Fill(screen, Glass(screen));
    const Shape door = Shape::RoundedRect(216, 68, 236, 98, 3);
    d.c.Fill(door.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
    d.c.Fill(door, Glass(door));
    d.c.Fill(Shape::Rect(225.5f, 68, 226.5f, 98), colours::kInk.WithAlpha(0.6f));
    // The stripe ends at x 206, before the door. The arches are drawn after it, because their tops
    // reach y 75 and cut slightly into its lower edge.
    d.c.Fill(Shape::RoundedRect(16, 70, 206, 76, 2), d.Accent());
    d.Arch(58, 18);
    d.Arch(200, 18);
    d.c.Fill(Shape::RoundedRect(238, 80, 246, 88, 2), kHeadlight);
    d.c.Fill(Shape::RoundedRect(10, 80, 16, 90, 2), kTailLight);
}

void Ambulance(Drawing& d) {
    const Shape box = Shape::RoundedRect(12, 24, 178, 100, 10);
    const Shape cab = Poly({{172, 98}, {172, 46}, {204, 46}, {238, 74}, {242, 98}}, 4);
    d.AddSilhouette(box);
    d.AddSilhouette(cab);
    d.AddWheel(54, 18);
    d.AddWheel(200, 18);
    d.Backdrop();
    // The box and the cab overlap around x 170 and share one brush, so the join does not break the
    // pattern.
    const Brush paint = d.Paint(box.bounds().United(cab.bounds()));
    d.c.Fill(box, paint);
    d.c.Fill(cab, paint);
    const Shape screen = Poly({{180, 52}, {202, 52}, {226, 72}, {180, 72}}, 1);
    d.c.Fill(screen.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
    d.c.Fill(screen, Glass(screen));
    Sticker::Gloss(d.c, box, 0.18f);
    Cross(d.c, 96, 54, 30, Rgba::Hex(0xE53935));
    Lightbar(d.c, 148, 14, 176, 23);
    d.Arch(54, 18);
    d.Arch(200, 18);
    d.c.Fill(Shape::RoundedRect(232, 80, 244, 88, 3), kHeadlight);
    d.c.Fill(Shape::RoundedRect(12, 34, 18, 48, 2), kTailLight);
    Bumpers(d.c, 10, 244, 92);
}

void OffRoader(Drawing& d) {
    const Shape lower = Shape::RoundedRect(18, 52, 236, 96, 8);
    const Shape cabin = Shape::RoundedRect(44, 24, 204, 56, 7);
    d.AddSilhouette(lower);
    d.AddSilhouette(cabin);
    d.AddSilhouette(Shape::Circle(16, 66, 18));
    d.AddSilhouette(Shape::RoundedRect(48, 14, 196, 20, 2));
    d.AddWheel(68, 24);
    d.AddWheel(190, 24);
    d.Backdrop();
    // Roof rack and spare wheel.
    d.c.Fill(Shape::RoundedRect(48, 14, 196, 20, 2), kTrim);
    // The posts reach down to y 26, past the cabin roof at 24, and the cabin painted later hides
    // their feet.
    for (float x : {60.0f, 120.0f, 184.0f}) d.c.Fill(Shape::Rect(x, 18, x + 4, 26), kTrim);
    // The spare wheel uses the colours of the vehicle's first wheel. It is drawn before the body,
    // which covers the part right of x 18, so it seems to hang behind the car.
    d.c.Fill(Shape::Circle(16, 66, 18), Rgba::From(d.vehicle.wheels[0].tyre));
    d.c.Fill(Shape::Circle(16, 66, 9), Rgba::From(d.vehicle.wheels[0].rim));
    const Brush paint = d.Paint(lower.bounds().United(cabin.bounds()));
    d.c.Fill(cabin, paint);
    d.c.Fill(lower, paint);
    for (const Shape& w : {Shape::RoundedRect(54, 30, 100, 52, 3), Shape::RoundedRect(106, 30, 150, 52, 3),
                           Shape::RoundedRect(156, 30, 196, 52, 3)}) {
        d.c.Fill(w.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
        d.c.Fill(w, Glass(w));
    }
    Sticker::Gloss(d.c, lower, 0.2f);
    d.c.Fill(Shape::RoundedRect(18, 84, 236, 96, 6), kTrim);  // rugged sill
    d.Arch(68, 24);
    d.Arch(190, 24);
    d.c.Fill(Shape::RoundedRect(226, 58, 238, 68, 3), kHeadlight);
    d.c.Fill(Shape::RoundedRect(232, 70, 246, 94, 3), kTrim);  // bull bar
}

void FireTruck(Drawing& d) {
    const Shape body = Shape::RoundedRect(8, 46, 200, 100, 6);
    const Shape cab = Shape::RoundedRect(192, 30, 248, 100, 10);
    d.AddSilhouette(body);
    d.AddSilhouette(cab);
    // The ladder is registered as one solid bar, so the outline fills the spaces between its rungs
    // with ink and closes the narrow gap down to the body.
    d.AddSilhouette(Shape::RoundedRect(12, 30, 188, 42, 2));
    d.AddWheel(44, 18);
    d.AddWheel(88, 18);
    d.AddWheel(214, 18);
    d.Backdrop();
    const Brush paint = d.Paint(body.bounds().United(cab.bounds()));
    d.c.Fill(body, paint);
    d.c.Fill(cab, paint);
    // Lockers on the side.
    for (int i = 0; i < 3; ++i) {
        // Three lockers, 50 wide and 58 apart, start at x 16, 74 and 132; the last ends at 182,
        // inside the body.
        const float x0 = 16 + 58.0f * static_cast<float>(i);
        d.c.Fill(Shape::RoundedRect(x0, 54, x0 + 50, 80, 4), colours::kInk.WithAlpha(0.22f));
        d.c.Fill(Shape::RoundedRect(x0 + 20, 66, x0 + 30, 69, 1), Rgba::Hex(0xC8CCD0));
    }
    // The ladder on top.
    const Rgba steel = Rgba::Hex(0xC8CCD0);
    d.c.Fill(Shape::RoundedRect(12, 30, 188, 33, 1.5f), steel);
    d.c.Fill(Shape::RoundedRect(12, 39, 188, 42, 1.5f), steel);
    for (int i = 0; i < 12; ++i) {
        // Twelve rungs at steps of 14.5 run from x 18 to 180.5, which keeps them within the rails.
        // They overlap both rails in height, so no gap is left at the joints.
        const float x = 18 + 14.5f * static_cast<float>(i);
        d.c.Fill(Shape::Rect(x, 32, x + 3, 40), steel);
    }
    const Shape screen = Shape::RoundedRect(204, 38, 240, 64, 5);
    d.c.Fill(screen.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
    d.c.Fill(screen, Glass(screen));
    Sticker::Gloss(d.c, cab, 0.2f);
    Lightbar(d.c, 204, 22, 236, 30);
    d.Arch(44, 18);
    d.Arch(88, 18);
    d.Arch(214, 18);
    d.c.Fill(Shape::RoundedRect(238, 78, 248, 88, 3), kHeadlight);
    d.c.Fill(Shape::RoundedRect(8, 84, 16, 92, 2), kTailLight);
}

// --- helicopters (facing right) ------------------------------------------------------------

struct HeliPlan {
    // The centre and the two radii of the pod. Most other parts are placed relative to these, so
    // changing them moves and scales the machine. Several body types use these defaults unchanged.
    float cx = 150, cy = 70, rx = 60, ry = 30;  // fuselage
    float tailX = 18;                           // end of the tail boom
    bool skids = true;
    bool bubble = false;                        // big glass canopy
    float rotorY = 34;
};

// Boom and fin are sized in fractions of the pod's radii, while tailX fixes the rear end. With the
// defaults the boom's corner points narrow from y 56.5 to 83.5 at the pod to y 59.5 to 68.5 at the
// tail, before rounding.
Shape Fuselage(const HeliPlan& h) {
    const Shape pod = Shape::Ellipse(h.cx, h.cy, h.rx, h.ry);
    const Shape boom = Poly({{h.cx - h.rx * 0.6f, h.cy - h.ry * 0.45f}, {h.tailX + 6, h.cy - h.ry * 0.35f},
                             {h.tailX + 6, h.cy - h.ry * 0.05f}, {h.cx - h.rx * 0.5f, h.cy + h.ry * 0.45f}},
                            2);
    const Shape fin = Poly({{h.tailX, h.cy - h.ry * 1.25f}, {h.tailX + 12, h.cy - h.ry * 1.25f},
                            {h.tailX + 20, h.cy - h.ry * 0.2f}, {h.tailX + 2, h.cy - h.ry * 0.1f}},
                           2);
    return pod.United(boom).United(fin);
}

// Despite its name, mastTop is the lower end of the mast, where it meets the body, so it must be
// larger than y. The mast has its own x because it need not stand in the middle of the blade. The
// faint ellipse goes down first and the hub last, over blade and mast.
void Rotor(Canvas& c, float x0, float x1, float y, float mastX, float mastTop) {
    const float cx = (x0 + x1) * 0.5f;
    c.Fill(Shape::Ellipse(cx, y, (x1 - x0) * 0.5f, 5), Rgba::Hex(0x5A6472).WithAlpha(0.35f), 3);
    c.Fill(Shape::Rect(mastX - 4, y, mastX + 4, mastTop), colours::kInk);
    c.Fill(Shape::RoundedRect(x0, y - 2.5f, x1, y + 2.5f, 2.5f).Grown(1.5f), colours::kInk);
    c.Fill(Shape::RoundedRect(x0, y - 2.5f, x1, y + 2.5f, 2.5f), Rgba::Hex(0x4A5260));
    c.Fill(Shape::Circle(mastX, y, 6), colours::kInk);
    c.Fill(Shape::Circle(mastX, y, 3.5f), Rgba::Hex(0xC8CCD0));
}

void TailRotor(Canvas& c, float x, float y) {
    c.Fill(Shape::Circle(x, y, 13), Rgba::Hex(0x5A6472).WithAlpha(0.35f), 2);
    c.Fill(Shape::Segment({x - 12, y + 5}, {x + 12, y - 5}, 2.2f), colours::kInk);
    c.Fill(Shape::Circle(x, y, 3.5f), colours::kInk);
}

void Skids(Canvas& c, const HeliPlan& h) {
    // The rail lies 6 pixels above the ground line, and its front end, the last point, curves up
    // by 8.
    const float y = kGround - 6;
    const float x0 = h.cx - h.rx * 0.75f, x1 = h.cx + h.rx * 0.7f;
    const std::vector<Point> rail = {{x0 - 6, y - 4}, {x0, y}, {x1, y}, {x1 + 10, y - 8}};
    c.Fill(Shape::Segment({x0 + 16, h.cy + h.ry * 0.7f}, {x0 + 12, y}, 2.5f), colours::kInk);
    c.Fill(Shape::Segment({x1 - 18, h.cy + h.ry * 0.7f}, {x1 - 14, y}, 2.5f), colours::kInk);
    // The rail is drawn twice, wide in ink and then narrow in grey, which gives it an outline of
    // its own; skids are not part of the registered silhouette.
    c.Fill(Shape::Polyline(rail, 3.5f), colours::kInk);
    c.Fill(Shape::Polyline(rail, 1.8f), Rgba::Hex(0x8A94A3));
}

// Registers the fuselage and calls Backdrop, so wheels have to be added before this call and extra
// equipment drawn after it.
void DrawHeli(Drawing& d, const HeliPlan& h) {
    const Shape body = Fuselage(h);
    d.AddSilhouette(body);
    d.Backdrop();
    // The skids come before the body because their struts start inside the pod, and the paint then
    // hides the upper ends.
    if (h.skids) Skids(d.c, h);
    d.c.Fill(body, d.Paint(body.bounds()));
    TailRotor(d.c, h.tailX + 8, h.cy - h.ry * 0.9f);
    // Canopy: the front of the pod in glass.
    const Shape canopy = h.bubble
                             ? Shape::Ellipse(h.cx + h.rx * 0.35f, h.cy - h.ry * 0.1f, h.rx * 0.6f, h.ry * 0.85f)
                                   .Intersected(Shape::Ellipse(h.cx, h.cy, h.rx - 4, h.ry - 4))
                             : Shape::Ellipse(h.cx + h.rx * 0.55f, h.cy - h.ry * 0.25f, h.rx * 0.42f, h.ry * 0.55f)
                                   .Intersected(Shape::Ellipse(h.cx, h.cy, h.rx - 4, h.ry - 4));
    // Either canopy has been clipped to a pod 4 pixels smaller on each radius, so a band of body
    // paint remains between the glass and the outline.
    d.c.Fill(canopy.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
    d.c.Fill(canopy, Glass(canopy));
    const Bounds& cb = canopy.bounds();
    d.c.Fill(canopy.Intersected(Shape::Segment({cb.x0 + (cb.x1 - cb.x0) * 0.35f, cb.y1},
                                                {cb.x0 + (cb.x1 - cb.x0) * 0.65f, cb.y0}, 3)),
              colours::kWhite.WithAlpha(0.45f));
    // The bubble canopy already reaches back to a quarter of rx behind the centre and would
    // overlap this window, so only the smaller canopy gets one.
    if (!h.bubble) {
        // Side door window.
        const Shape side = Shape::RoundedRect(h.cx - h.rx * 0.3f, h.cy - h.ry * 0.55f, h.cx + h.rx * 0.05f,
                                              h.cy - h.ry * 0.05f, 4);
        d.c.Fill(side.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
        d.c.Fill(side, Glass(side));
    }
    // Gloss is limited to the pod; boom and fin stay plain.
    Sticker::Gloss(d.c, Shape::Ellipse(h.cx, h.cy, h.rx, h.ry), 0.2f);
    Rotor(d.c, h.cx - 108, h.cx + 96, h.rotorY, h.cx - 4, h.cy - h.ry + 2);
}

// The cases either change the plan before DrawHeli or add equipment on top after it. TandemHeli
// does not use the plan and runs the whole sequence itself.
void Helicopter(Drawing& d, VB body) {
    Canvas& c = d.c;
    HeliPlan h;
    switch (body) {
        case VB::TrainerHeli:
            h.cx = 156, h.rx = 44, h.ry = 26, h.cy = 74, h.tailX = 30, h.bubble = true, h.rotorY = 40;
            DrawHeli(d, h);
            break;
        case VB::NewsHeli:
            DrawHeli(d, h);
            c.Fill(Shape::Rect(h.cx + 36, h.cy + 20, h.cx + 40, h.cy + 28), colours::kInk);
            c.Fill(Shape::Circle(h.cx + 38, h.cy + 32, 8).Grown(2), colours::kInk);
            c.Fill(Shape::Circle(h.cx + 38, h.cy + 32, 8), Rgba::Hex(0x4A5260));
            c.Fill(Shape::Circle(h.cx + 42, h.cy + 32, 3.5f), Rgba::Hex(0x7FD3FF));
            break;
        case VB::PoliceHeli:
            DrawHeli(d, h);
            c.Fill(Shape::RoundedRect(h.cx - 14, h.cy - h.ry - 4, h.cx + 2, h.cy - h.ry + 3, 3), kSirenBlue);
            c.Fill(Shape::Circle(h.cx + 30, h.cy + h.ry + 1, 6).Grown(2), colours::kInk);
            c.Fill(Shape::Circle(h.cx + 30, h.cy + h.ry + 1, 6), kHeadlight);
            break;
        case VB::MedicalHeli:
            DrawHeli(d, h);
            Cross(c, h.cx - 28, h.cy + 6, 22, Rgba::Hex(0xE53935));
            break;
        case VB::FireHeli:
            DrawHeli(d, h);
            // Belly water tank and the cannon at the nose.
            c.Fill(Shape::RoundedRect(h.cx - 34, h.cy + h.ry - 8, h.cx + 26, h.cy + h.ry + 6, 7).Grown(2), colours::kInk);
            c.Fill(Shape::RoundedRect(h.cx - 34, h.cy + h.ry - 8, h.cx + 26, h.cy + h.ry + 6, 7), Rgba::Hex(0xF4D03F));
            c.Fill(Shape::Segment({h.cx + h.rx - 6, h.cy + 12}, {h.cx + h.rx + 14, h.cy + 8}, 3.5f).Grown(2),
                   colours::kInk);
            c.Fill(Shape::Segment({h.cx + h.rx - 6, h.cy + 12}, {h.cx + h.rx + 14, h.cy + 8}, 3.5f),
                   Rgba::Hex(0xC8CCD0));
            break;
        case VB::RescueHeli:
            DrawHeli(d, h);
            // Winch arm with its cable and hook.
            c.Fill(Shape::Segment({h.cx - 10, h.cy - h.ry + 4}, {h.cx - 30, h.cy - h.ry + 4}, 3).Grown(2), colours::kInk);
            c.Fill(Shape::Segment({h.cx - 10, h.cy - h.ry + 4}, {h.cx - 30, h.cy - h.ry + 4}, 3), Rgba::Hex(0xC8CCD0));
            // The cable hangs in front of the body and stops at y 102, where the hook ring,
            // centred at y 106, takes over.
            c.Fill(Shape::Segment({h.cx - 30, h.cy - h.ry + 4}, {h.cx - 30, kGround - 14}, 1.0f), colours::kInk);
            c.Fill(Shape::Ring(h.cx - 30, kGround - 10, 4, 1.8f), colours::kInk);
            break;
        case VB::HeavyLiftHeli:
            h.cx = 148, h.rx = 66, h.ry = 30, h.cy = 74, h.tailX = 10, h.skids = false, h.rotorY = 34;
            // The wheels must be known before DrawHeli draws the outline. They are painted by the
            // Wheels call below, because Paint returns before its own Wheels call for helicopters.
            d.AddWheel(h.cx - 30, 9);
            d.AddWheel(h.cx + 40, 9);
            DrawHeli(d, h);
            d.Wheels();
            c.Fill(Shape::Rect(h.cx - 36, h.cy + h.ry - 4, h.cx + 34, h.cy + h.ry + 1), colours::kInk);
            // The load hook underneath.
            c.Fill(Shape::Segment({h.cx, h.cy + h.ry}, {h.cx, h.cy + h.ry + 8}, 1.2f), colours::kInk);
            break;
        case VB::TandemHeli: {
            const Shape body2 = Shape::RoundedRect(22, 50, 234, 96, 22);
            const Shape rearPylon = Poly({{22, 56}, {26, 26}, {56, 26}, {70, 56}}, 3);
            const Shape frontPylon = Shape::RoundedRect(188, 40, 208, 56, 4);
            d.AddSilhouette(body2);
            d.AddSilhouette(rearPylon);
            d.AddSilhouette(frontPylon);
            d.AddWheel(70, 10);
            d.AddWheel(190, 10);
            d.Backdrop();
            const Brush paint = d.Paint(Bounds{22, 26, 234, 96});
            // Both pylons are painted before the body so that it covers their feet. All three
            // share one brush for a continuous pattern.
            c.Fill(rearPylon, paint);
            c.Fill(frontPylon, paint);
            c.Fill(body2, paint);
            for (int i = 0; i < 5; ++i) {
                const Shape w = Shape::Circle(78 + 22.0f * static_cast<float>(i), 66, 6);
                c.Fill(w.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
                c.Fill(w, Glass(w));
            }
            const Shape screen = Poly({{206, 58}, {222, 58}, {232, 72}, {206, 72}}, 2);
            c.Fill(screen.Grown(1.5f), colours::kInk.WithAlpha(0.8f));
            c.Fill(screen, Glass(screen));
            Sticker::Gloss(c, body2, 0.2f);
            d.Wheels();
            // The rear rotor sits 14 pixels higher than the front one, and their spans, 2 to 118
            // and 140 to 254, do not overlap. Each mast ends inside its pylon.
            Rotor(c, 2, 118, 22, 40, 28);
            Rotor(c, 140, 254, 36, 198, 42);
            break;
        }
        // A body type without a case of its own is drawn as the plain default helicopter.
        default: DrawHeli(d, h); break;
    }
}

}  // namespace

// The painters use fixed pixel coordinates rather than fractions of kWidth and kHeight, so
// changing the canvas size would not scale the drawings.
Canvas VehicleIconPainter::Paint(const VehicleRow& v) {
    Canvas c(kWidth, kHeight);
    Drawing d(c, v);
    switch (v.body) {
        case VB::Saloon: Saloon(d, false); break;
        case VB::PoliceCar: Saloon(d, true); break;
        case VB::SportsCoupe: SportsCoupe(d); break;
        case VB::Pickup: Pickup(d); break;
        case VB::Bus: Bus(d); break;
        case VB::Ambulance: Ambulance(d); break;
        case VB::OffRoader: OffRoader(d); break;
        case VB::FireTruck: FireTruck(d); break;
        // Whatever is not listed above goes to Helicopter, so a new road vehicle needs its own
        // case here or it comes out as a helicopter. The early return skips Wheels, which would
        // otherwise paint the wheels a second time over finished details.
        default: Helicopter(d, v.body); return c;
    }
    // Wheels go on last so that the tyres cover the arches and the lower edge of the body.
    d.Wheels();
    return c;
}

void VehicleIconPainter::AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs) {
    for (size_t i = 0; i < tables.vehicles.size(); ++i) {
        ImageJob job;
        // The name comes from the row's index, so reordering the table changes which vehicle a
        // file name stands for.
        job.path = "Icon/CarIcons/" + ContentTables::VehicleIconName(static_cast<int>(i));
        job.kind = AssetKind::Sprite;
        // The row is copied into the job, so the draw function does not depend on the tables still
        // existing when it runs.
        const VehicleRow vehicle = tables.vehicles[i];
        job.draw = [vehicle] { return Paint(vehicle); };
        jobs.push_back(std::move(job));
    }
}

}  // namespace assetgen
