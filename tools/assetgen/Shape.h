#pragma once
// A 2-D shape as a signed distance in pixels (negative inside), with a bounding box so drawing
// visits only the pixels it can touch. Distances give smooth edges, outlines (Grow) and soft
// shadows from one description. Coordinates: x right, y down, pixel centres at +0.5.
#include <functional>
#include <vector>

namespace assetgen {

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Bounds Infinite() { return {-1e9f, -1e9f, 1e9f, 1e9f}; }
    Bounds Expanded(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Bounds United(const Bounds& o) const;
    Bounds Intersected(const Bounds& o) const;
};

class Shape {
public:
    using Distance = std::function<float(float x, float y)>;
    Shape(Distance distance, Bounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float operator()(float x, float y) const { return distance_(x, y); }
    const Bounds& bounds() const { return bounds_; }

    static Shape Circle(float cx, float cy, float radius);
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    static Shape Rect(float x0, float y0, float x1, float y1) { return RoundedRect(x0, y0, x1, y1, 0); }
    static Shape RoundedRect(float x0, float y0, float x1, float y1, float radius);
    // Any simple polygon (either winding).
    static Shape Polygon(std::vector<Point> points);
    // A line of the given half width with round ends.
    static Shape Segment(Point a, Point b, float halfWidth);
    static Shape Polyline(const std::vector<Point>& points, float halfWidth);
    static Shape Ring(float cx, float cy, float radius, float halfWidth);
    // A star with `tips` points, the first pointing at `angle` (radians, 0 = up).
    static Shape Star(float cx, float cy, float outer, float inner, int tips, float angle = 0);
    // Points inside have dot(p, normal) < offset.
    static Shape HalfPlane(float nx, float ny, float offset);
    // The pie wedge around (cx, cy) between two angles (radians, 0 = up, clockwise).
    static Shape Wedge(float cx, float cy, float from, float to);

    Shape United(const Shape& o) const;
    Shape Intersected(const Shape& o) const;
    Shape Subtracted(const Shape& o) const;
    // Positive d makes the shape larger, negative smaller.
    Shape Grown(float d) const;
    // The band of half width `halfWidth` around the edge.
    Shape Outline(float halfWidth) const;
    Shape Translated(float dx, float dy) const;
    Shape Rotated(float angle, float cx, float cy) const;
    // Scales about the origin, then translates: for shapes drawn in a unit design space.
    Shape Scaled(float scale, float dx = 0, float dy = 0) const;
    Shape MirroredX(float axis) const;

private:
    Distance distance_;
    Bounds bounds_;
};

}  // namespace assetgen
