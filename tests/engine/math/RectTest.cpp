// Rectangles: edges, containment (minimum edges in, maximum out) and overlap.
#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathAssertions.h"

namespace math_test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(Rect, EdgesCentreAndSize) {
    // The arguments are corner then size, so the maximum edges are 1 + 3 = 4 and 2 + 4 = 6.
    // MinMaxRect below takes the edges themselves.
    Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.xMin(), 1);
    EXPECT_EQ(r.xMax(), 4);
    EXPECT_EQ(r.yMin(), 2);
    EXPECT_EQ(r.yMax(), 6);
    EXPECT_TRUE(r.center().Equals(Vector2(2.5f, 4)));
    EXPECT_TRUE(r.size().Equals(Vector2(3, 4)));
    EXPECT_TRUE(r.position().Equals(Vector2(1, 2)));
    EXPECT_TRUE(r.max().Equals(Vector2(4, 6)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(3, 4)), r);
}

TEST(Rect, MovingAMinimumEdgeKeepsTheMaximumEdge) {
    Rect r(1, 2, 3, 4);
    // The right edge stays at 4, so the width grows from 3 to 4. The steps below build on each
    // other: yMax 10 gives height 10 - 2 = 8, and set_center moves the rectangle without resizing
    // it.
    r.set_xMin(0);
    EXPECT_EQ(r, Rect(0, 2, 4, 4));
    r.set_yMax(10);
    EXPECT_EQ(r, Rect(0, 2, 4, 8));
    r.set_center(Vector2(0, 0));
    EXPECT_EQ(r, Rect(-2, -4, 4, 8));
    // The maximum corner (2, 4) is kept, so the size becomes (3, 5).
    r.set_min(Vector2(-1, -1));
    EXPECT_EQ(r, Rect(-1, -1, 3, 5));
}

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
    Rect r(0, 0, 2, 1);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // With maximum edges left out, a point on the border between two adjoining rectangles belongs
    // to just one of them.
    const Case cases[] = {{{0, 0}, true},   {{1.999f, 0.999f}, true}, {{2, 0.5f}, false},
                          {{1, 1}, false},  {{-0.001f, 0.5f}, false}, {{1, 0.5f}, true}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
    EXPECT_TRUE(r.Contains(Vector3(1, 0.5f, 99)));  // z ignored
}

TEST(Rect, InverseRectanglesContainOnlyWhenAllowed) {
    Rect flipped(2, 1, -2, -1);  // spans the same area as (0, 0, 2, 1)
    // The minimum x is 2 and the maximum 0, so no x passes the plain test.
    EXPECT_FALSE(flipped.Contains(Vector2(1, 0.5f)));
    EXPECT_TRUE(flipped.Contains(Vector2(1, 0.5f), true));
    EXPECT_TRUE(flipped.Contains(Vector2(2, 1), true));  // its minimum edges are at 2 and 1 now
    EXPECT_FALSE(flipped.Contains(Vector2(0, 0), true));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect a(0, 0, 2, 2);
    EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(a.Overlaps(Rect(2, 0, 1, 1)));  // touching
    EXPECT_FALSE(a.Overlaps(Rect(0, 3, 1, 1)));
    EXPECT_TRUE(a.Overlaps(Rect(0.5f, 0.5f, 0.1f, 0.1f)));  // inside
    // Covers (1, 1) to (3, 3) and shares a unit square with a, found only when inverse rectangles
    // are allowed.
    Rect flipped(3, 3, -2, -2);
    EXPECT_FALSE(a.Overlaps(flipped));
    EXPECT_TRUE(a.Overlaps(flipped, true));
}

TEST(Rect, NormalisedCoordinates) {
    Rect r(10, 20, 100, 50);
    // (35 - 10) / 100 = 0.25 and (45 - 20) / 50 = 0.5. Both directions clamp to the rectangle, as
    // the outlying points show.
    EXPECT_TRUE(Near(Rect::PointToNormalized(r, Vector2(35, 45)), Vector2(0.25f, 0.5f)));
    EXPECT_TRUE(Near(Rect::PointToNormalized(r, Vector2(500, -10)), Vector2(1, 0)));
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, Vector2(0.25f, 0.5f)), Vector2(35, 45)));
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, Vector2(2, -1)), Vector2(110, 20)));
}

}  // namespace
}  // namespace math_test
