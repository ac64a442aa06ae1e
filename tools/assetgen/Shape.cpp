/*
 * Builds each shape as a function giving the signed distance at a point, paired with a bounding
 * box. The factories capture their numbers by value, and the combining methods copy the source
 * functions and wrap them, so a result does not depend on the lifetime of the shapes it came from.
 * Whoever changes a distance must change its box to match, because United relies on the boxes to
 * skip work.
 */
#include "tools/assetgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace assetgen {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Projects the point on the line and clamps to the ends. For a = (0,0), b = (10,0) and the point
// (13,4), t is cut from 1.3 to 1 and the distance is 5. When both ends coincide, t = 0 measures to
// a.
float SegmentDistance(float px, float py, Point a, Point b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float wx = px - a.x, wy = py - a.y;
    const float ee = ex * ex + ey * ey;
    const float t = ee > 0 ? std::clamp((wx * ex + wy * ey) / ee, 0.0f, 1.0f) : 0.0f;
    return Length(wx - ex * t, wy - ey * t);
}

// Zero inside the box. Outside, at most one of the two differences on each axis is positive.
float BoxDistance(const Bounds& b, float x, float y) {
    const float dx = std::max({b.x0 - x, 0.0f, x - b.x1});
    const float dy = std::max({b.y0 - y, 0.0f, y - b.y1});
    return std::sqrt(dx * dx + dy * dy);
}

Bounds BoundsOf(const std::vector<Point>& points) {
    // Starts inside out so that the first point sets every side; an empty list returns it that
    // way.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

}  // namespace

Bounds Bounds::United(const Bounds& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that do not meet give an inverted result, with x0 > x1 or y0 > y1.
Bounds Bounds::Intersected(const Bounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Shape Shape::Circle(float cx, float cy, float radius) {
    return Shape([=](float x, float y) { return Length(x - cx, y - cy) - radius; },
                 {cx - radius, cy - radius, cx + radius, cy + radius});
}

Shape Shape::Ellipse(float cx, float cy, float rx, float ry) {
    if (std::abs(rx - ry) < 1e-3f) return Circle(cx, cy, rx);
    // A close approximation of the true distance near the edge, which is all smooth edges need.
    return Shape(
        [=](float x, float y) {
            const float px = (x - cx), py = (y - cy);
            const float k0 = Length(px / rx, py / ry);
            const float k1 = Length(px / (rx * rx), py / (ry * ry));
            // At the centre k0 and k1 both reach zero, so the quotient is replaced by the depth to
            // the nearest edge.
            if (k1 < 1e-6f) return -std::min(rx, ry);
            // With rx = 10, ry = 5 and the point (12,0), k0 = 1.2 and k1 = 0.12, which gives 2.
            return k0 * (k0 - 1.0f) / k1;
        },
        {cx - rx, cy - ry, cx + rx, cy + ry});
}

Shape Shape::RoundedRect(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = std::abs(x1 - x0) * 0.5f, hy = std::abs(y1 - y0) * 0.5f;
    // A radius over half the shorter side would turn the inner box inside out.
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    return Shape(
        [=](float x, float y) {
            // Folds the point into one quarter and measures from the box shrunk by r.
            const float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
            // The first term counts outside that box and the second inside, never both. For a
            // square 0..10 with r = 0, the point (13,14) gives 5 and (5,9) gives -1.
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        },
        {cx - hx, cy - hy, cx + hx, cy + hy});
}

Shape Shape::Polygon(std::vector<Point> points) {
    // Must come before the move below empties the list. The shared pointer there lets copies of
    // the shape share one list of points.
    const Bounds b = BoundsOf(points);
    auto pts = std::make_shared<const std::vector<Point>>(std::move(points));
    return Shape(
        [pts](float x, float y) {
            const std::vector<Point>& v = *pts;
            const size_t n = v.size();
            // Fewer than three corners enclose nothing, so each point counts as far outside.
            if (n < 3) return 1e9f;
            float d = 1e18f;
            float sign = 1.0f;
            // j trails i and starts at the last corner, so the closing edge is included.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                d = std::min(d, SegmentDistance(x, y, v[i], v[j]));
                const bool c1 = y >= v[i].y, c2 = y < v[j].y;
                const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                const bool c3 = ex * (y - v[i].y) > ey * (x - v[i].x);
                // Flips the sign for each edge crossed at this height on one side of the point; an
                // odd count means inside. Pairing >= with < counts a corner at exactly this height
                // only once, and testing both directions makes the winding irrelevant.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * d;
        },
        b);
}

Shape Shape::Segment(Point a, Point b, float halfWidth) {
    return Shape([=](float x, float y) { return SegmentDistance(x, y, a, b) - halfWidth; },
                 Bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Expanded(
                     halfWidth));
}

Shape Shape::Polyline(const std::vector<Point>& points, float halfWidth) {
    auto pts = std::make_shared<const std::vector<Point>>(points);
    return Shape(
        [pts, halfWidth](float x, float y) {
            const std::vector<Point>& v = *pts;
            // With no points this large value stays and nothing is covered; a single point becomes
            // a dot below.
            float d = 1e9f;
            for (size_t i = 1; i < v.size(); ++i) d = std::min(d, SegmentDistance(x, y, v[i - 1], v[i]));
            if (v.size() == 1) d = Length(x - v[0].x, y - v[0].y);
            return d - halfWidth;
        },
        BoundsOf(points).Expanded(halfWidth));
}

Shape Shape::Ring(float cx, float cy, float radius, float halfWidth) {
    // The radius runs along the middle of the band, which reaches halfWidth to either side.
    return Shape([=](float x, float y) { return std::abs(Length(x - cx, y - cy) - radius) - halfWidth; },
                 Bounds{cx - radius, cy - radius, cx + radius, cy + radius}.Expanded(halfWidth));
}

Shape Shape::Star(float cx, float cy, float outer, float inner, int tips, float angle) {
    std::vector<Point> pts;
    // Outer and inner corners alternate, so five tips make ten points 36 degrees apart. Fewer than
    // two tips are raised to two.
    const int n = std::max(tips, 2) * 2;
    for (int i = 0; i < n; ++i) {
        const float a = angle + static_cast<float>(i) * 3.14159265f * 2.0f / static_cast<float>(n);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return Polygon(std::move(pts));
}

Shape Shape::HalfPlane(float nx, float ny, float offset) {
    // Scaling the normal to length 1 keeps the result in pixels, so offset is measured along the
    // unit normal: (0,2) with offset 10 covers y < 10. The normal must not be zero.
    const float len = Length(nx, ny);
    const float ux = nx / len, uy = ny / len;
    return Shape([=](float x, float y) { return x * ux + y * uy - offset; }, Bounds::Infinite());
}

Shape Shape::Wedge(float cx, float cy, float from, float to) {
    // Angles clockwise from up, as on a clock face (y grows downwards).
    const float mid = (from + to) * 0.5f;
    // The span is the plain difference, so a wedge across the top is given as -0.3 to 0.3, not as
    // 5.98 to 0.3.
    const float half = std::abs(to - from) * 0.5f;
    return Shape(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            const float r = Length(dx, dy);
            // Swapping the arguments and negating dy puts 0 at the top and makes angles grow
            // clockwise. The loops then bring the difference from the middle into -pi..pi.
            float rel = std::atan2(dx, -dy) - mid;
            while (rel > 3.14159265f) rel -= 6.2831853f;
            while (rel < -3.14159265f) rel += 6.2831853f;
            const float off = std::abs(rel) - half;  // > 0 outside
            // Distance to the nearer straight side: at r = 10 and 30 degrees off it is 5. From 90
            // degrees on, the nearest point is the tip, so the sine is held at 1 and the distance
            // is r.
            return (off > 0 ? 1.0f : -1.0f) * r * std::sin(std::min(std::abs(off), 1.5707963f));
        },
        Bounds::Infinite());
}

Shape Shape::United(const Shape& o) const {
    Distance a = distance_, b = o.distance_;
    const Bounds ba = bounds_, bb = o.bounds_;
    // A shape is never nearer than its bounding box, so the far part of a union is often skipped;
    // this keeps long unions (letters, spokes) cheap.
    return Shape(
        [a, b, ba, bb](float x, float y) {
            const float la = BoxDistance(ba, x, y), lb = BoxDistance(bb, x, y);
            // Tries the shape with the nearer box first. If that distance is 3 and the other box
            // is 5 away, the other cannot win and is not evaluated. Inside the first shape its own
            // depth is returned, which need not be the deeper of the two.
            if (la <= lb) {
                const float da = a(x, y);
                return lb >= da ? da : std::min(da, b(x, y));
            }
            const float db = b(x, y);
            return la >= db ? db : std::min(db, a(x, y));
        },
        bounds_.United(o.bounds_));
}

Shape Shape::Intersected(const Shape& o) const {
    Distance a = distance_, b = o.distance_;
    return Shape([a, b](float x, float y) { return std::max(a(x, y), b(x, y)); }, bounds_.Intersected(o.bounds_));
}

Shape Shape::Subtracted(const Shape& o) const {
    Distance a = distance_, b = o.distance_;
    // Negating b swaps its inside and outside. Cutting only removes area, so the old box still
    // fits.
    return Shape([a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, bounds_);
}

Shape Shape::Grown(float d) const {
    Distance a = distance_;
    // A shrunken shape still fits the old box, so only growth widens it.
    return Shape([a, d](float x, float y) { return a(x, y) - d; }, d > 0 ? bounds_.Expanded(d) : bounds_);
}

Shape Shape::Outline(float halfWidth) const {
    Distance a = distance_;
    return Shape([a, halfWidth](float x, float y) { return std::abs(a(x, y)) - halfWidth; },
                 bounds_.Expanded(halfWidth));
}

Shape Shape::Translated(float dx, float dy) const {
    Distance a = distance_;
    // Moves the sample point back instead of moving the shape.
    return Shape([a, dx, dy](float x, float y) { return a(x - dx, y - dy); },
                 {bounds_.x0 + dx, bounds_.y0 + dy, bounds_.x1 + dx, bounds_.y1 + dy});
}

Shape Shape::Rotated(float angle, float cx, float cy) const {
    Distance a = distance_;
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<Point> corners = {{bounds_.x0, bounds_.y0}, {bounds_.x1, bounds_.y0},
                                  {bounds_.x1, bounds_.y1}, {bounds_.x0, bounds_.y1}};
    // The corners turn forwards while the sample point below turns backwards by the same angle.
    // With y down, a positive angle is clockwise on screen.
    for (Point& p : corners) {
        const float dx = p.x - cx, dy = p.y - cy;
        p = {cx + dx * c - dy * s, cy + dx * s + dy * c};
    }
    // An unbounded shape keeps the standard infinite box instead of one made from turned corners.
    const bool infinite = bounds_.x1 - bounds_.x0 > 1e8f;
    return Shape(
        [a, c, s, cx, cy](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            return a(cx + dx * c + dy * s, cy - dx * s + dy * c);
        },
        infinite ? Bounds::Infinite() : BoundsOf(corners));
}

Shape Shape::Scaled(float scale, float dx, float dy) const {
    Distance a = distance_;
    // The distance is multiplied back into pixels: a unit circle scaled by 10 and sampled at x =
    // 15 gives 0.5 * 10 = 5. The scale must be positive.
    return Shape([a, scale, dx, dy](float x, float y) { return a((x - dx) / scale, (y - dy) / scale) * scale; },
                 {bounds_.x0 * scale + dx, bounds_.y0 * scale + dy, bounds_.x1 * scale + dx, bounds_.y1 * scale + dy});
}

Shape Shape::MirroredX(float axis) const {
    Distance a = distance_;
    // Left and right swap to keep x0 below x1: about axis 50, a box from 10 to 30 becomes 70 to
    // 90.
    return Shape([a, axis](float x, float y) { return a(2 * axis - x, y); },
                 {2 * axis - bounds_.x1, bounds_.y0, 2 * axis - bounds_.x0, bounds_.y1});
}

}  // namespace assetgen
