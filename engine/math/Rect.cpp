/*
 * Tests points and rectangles against rectangles whose size may be negative, maps between points
 * and 0..1 coordinates, and builds the text form. Without allowInverse the tests go to the plain
 * header versions, where a rectangle with a negative width or height contains no point.
 */
#include "engine/math/Rect.h"

#include <ostream>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The same area with a non-negative size.
Rect Ordered(Rect r) {
    // The position moves before the sign flips, so the covered span stays put: x 5 with width -3
    // becomes x 2 with width 3.
    if (r.width < 0.0f) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}
}  // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    // The edge at x stays inclusive and the far one exclusive even when width is negative: x 5
    // with width -3 accepts 2 < point.x <= 5. A zero width accepts nothing.
    bool inX = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
               (width >= 0.0f && point.x >= xMin() && point.x < xMax());
    bool inY = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
               (height >= 0.0f && point.y >= yMin() && point.y < yMax());
    return inX && inY;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return Ordered(*this).Overlaps(Ordered(other));
}

Vector2 Rect::NormalizedToPoint(const Rect& r, const Vector2& n) {
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(const Rect& r, const Vector2& p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
}

std::string Rect::ToString(int decimals) const {
    return "(x:" + MathText::Fixed(x, decimals) + ", y:" + MathText::Fixed(y, decimals) +
           ", width:" + MathText::Fixed(width, decimals) + ", height:" + MathText::Fixed(height, decimals) + ")";
}

std::string Rect::ToString(std::string_view format) const {
    return ToString(MathText::DecimalsFromFormat(format, 2));
}

std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << r.ToString(); }

}  // namespace engine
