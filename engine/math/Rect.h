#pragma once
// An axis-aligned rectangle: position (x, y) and size. Contains includes the minimum edges and
// excludes the maximum ones. == is exact. ToString prints "(x:0.00, y:0.00, width:1.00, height:1.00)".
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/MathText.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Moving a minimum edge keeps the maximum edge where it is; moving a maximum edge changes the size.
    constexpr void set_xMin(float v) { float oldMax = xMax(); x = v; width = oldMax - x; }
    constexpr void set_yMin(float v) { float oldMax = yMax(); y = v; height = oldMax - y; }
    constexpr void set_xMax(float v) { width = v - x; }
    constexpr void set_yMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void set_position(const Vector2& p) { x = p.x; y = p.y; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void set_size(const Vector2& s) { width = s.x; height = s.y; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moves the rectangle; the size stays.
    constexpr void set_center(const Vector2& c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void set_min(const Vector2& v) { set_xMin(v.x); set_yMin(v.y); }
    constexpr void set_max(const Vector2& v) { set_xMax(v.x); set_yMax(v.y); }
    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX; y = newY; width = newWidth; height = newHeight;
    }

    constexpr bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // With allowInverse a negative width or height counts as the rectangle it spans.
    bool Contains(const Vector2& point, bool allowInverse) const;
    // Shared area (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    bool Overlaps(const Rect& other, bool allowInverse) const;

    // (0, 0) is the minimum corner, (1, 1) the maximum; outside points clamp to the edges.
    static Vector2 NormalizedToPoint(const Rect& rectangle, const Vector2& normalizedRectCoordinates);
    static Vector2 PointToNormalized(const Rect& rectangle, const Vector2& point);

    std::string ToString() const { return ToString(2); }
    std::string ToString(int decimals) const;
    std::string ToString(std::string_view format) const;  // "F1"

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine

template <>
struct fmt::formatter<engine::Rect> : engine::MathValueFormatter<engine::Rect> {};
