// The spline library: control points, arc length and relative position both ways, poses along
// the curve in world and local space, and moves by distance past the ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Builds splines from child control points and checks the conversions between distance along the
// curve, relative position from 0 to 1, and pose. Make parents a node to the spline's object for
// each point and then calls Refresh, which the tests rely on to have a curve without running a
// frame. Expected values come from straight roads, where they can be worked out by hand, or from
// the measured length of a bent one.
class SplineTest : public testsupport::EngineTest {
protected:
    // A spline whose object stands at `origin`, through the given world points.
    Spline* Make(const std::vector<Vector3>& points, const Vector3& origin = {0, 0, 0}) {
        auto* go = GameObject::Create("Road");
        go->transform()->set_position(origin);
        auto* spline = go->AddComponent<Spline>();
        for (const Vector3& p : points) {
            auto* node = GameObject::Create("Point");
            // Parented without keeping the world position; the next line sets that position
            // anyway, so the points mean world places whatever the origin is.
            node->transform()->SetParent(go->transform(), false);
            node->transform()->set_position(p);
            node->AddComponent<SplineNode>();
        }
        // Comes after the loop, since the curve has to be built from the complete set of nodes.
        spline->Refresh();
        return spline;
    }
};

}  // namespace

TEST_F(SplineTest, ControlPointsKnowTheirOrderPlaceAndEnd) {
    Spline* s = Make({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}});
    ASSERT_TRUE(s->ready());
    ASSERT_EQ(s->nodeCount(), 3);
    EXPECT_NEAR(s->length(), 30, 0.05f);
    const auto& n = s->nodes();
    EXPECT_FLOAT_EQ(n[0]->relativePosition, 0);
    // The middle point lies 10 along a length of 30, so it sits at 1/3 by distance and not at 1/2
    // by index.
    EXPECT_NEAR(n[1]->relativePosition, 1.0f / 3, 0.01f);
    EXPECT_FLOAT_EQ(n[2]->relativePosition, 1);
    EXPECT_EQ(n[0]->nextNode.get(), n[1].get());
    EXPECT_EQ(n[1]->nextNode.get(), n[2].get());
    EXPECT_FALSE(n[2]->nextNode);
    EXPECT_FALSE(n[0]->isLastPoint);
    EXPECT_TRUE(n[2]->isLastPoint);
}

TEST_F(SplineTest, NotReadyWithFewerThanTwoPoints) {
    EXPECT_FALSE(Make({})->ready());
    Spline* one = Make({{3, 0, 3}});
    EXPECT_FALSE(one->ready());
    EXPECT_FLOAT_EQ(one->length(), 0);
    // With a length of 0 the conversion must return 0 rather than divide by it.
    EXPECT_FLOAT_EQ(one->DistanceToRelative(5), 0);
    // A lone point is still the last one, though the spline is not ready.
    EXPECT_TRUE(one->nodes()[0]->isLastPoint);
}

TEST_F(SplineTest, DistanceAndRelativePositionConvertBothWays) {
    // A bent road: the relative position follows arc length, not the control-point count.
    Spline* s = Make({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {40, 0, 20}});
    float total = s->length();
    // The straight legs add up to 60. The curve's own length is what the cases use, so this just
    // rules out a badly short one.
    ASSERT_GT(total, 55);
    struct Case { float distance; float relative; };
    // Distances outside the road are held to its ends: -5 gives 0 and total + 9 gives 1.
    const Case cases[] = {{-5, 0}, {0, 0}, {total / 4, 0.25f}, {total / 2, 0.5f}, {total, 1}, {total + 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(s->DistanceToRelative(c.distance), c.relative, 1e-4f);
        float back = s->RelativeToDistance(s->DistanceToRelative(c.distance));
        // The way back returns the clamped distance, so the overshoot is lost: -5 comes back as 0.
        EXPECT_NEAR(back, std::clamp(c.distance, 0.0f, total), 1e-3f);
    }
    // Equal steps of relative position are equal steps of path length along the curve.
    Vector3 prev = s->GetPosition(0);
    float walked = 0;
    for (int i = 1; i <= 200; ++i) {
        Vector3 p = s->GetPosition(i / 200.0f);
        // Summing 200 short chords comes close to the arc length, hence a tolerance of 1 percent.
        walked += Vector3::Distance(prev, p);
        EXPECT_NEAR(walked / total, i / 200.0f, 0.01f) << i;
        prev = p;
    }
}

TEST_F(SplineTest, PoseAlongTheCurveInWorldAndLocalSpace) {
    Spline* s = Make({{100, 5, 0}, {100, 5, 10}, {100, 5, 20}}, {100, 0, 0});
    // Endpoints are the control points; a straight road's tangent is its direction.
    EXPECT_NEAR(Vector3::Distance(s->GetPosition(0), {100, 5, 0}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(s->GetPosition(1), {100, 5, 20}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(s->GetPosition(0.5f), {100, 5, 10}), 0, 0.02f);
    // The object stands at (100, 0, 0), so the world point (100, 5, 10) is (0, 5, 10) in its
    // frame.
    EXPECT_NEAR(Vector3::Distance(s->GetPosition(0.5f, SplineSpace::Local), {0, 5, 10}), 0, 0.02f);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        EXPECT_NEAR(Vector3::Distance(s->GetTangent(t), {0, 0, 1}), 0, 1e-3f) << t;
        EXPECT_NEAR(Vector3::Distance(s->GetUp(t), {0, 1, 0}), 0, 1e-3f) << t;
    }
    // A turned spline object gives local directions in its own frame.
    s->transform()->set_eulerAngles({0, 90, 0});
    // No Refresh follows the turn, and the expected value takes the road as still running along
    // world +z. A yaw of 90 degrees carries local -x onto world +z, which gives (-1, 0, 0).
    Vector3 local = s->GetTangent(0.5f, SplineSpace::Local);
    EXPECT_NEAR(Vector3::Distance(local, {-1, 0, 0}), 0, 1e-3f);
}

TEST_F(SplineTest, MovesPastBothEndsClampLoopOrBounce) {
    Spline* s = Make({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    float total = s->length();
    ASSERT_NEAR(total, 100, 0.1f);
    struct Case { SplineEndMode mode; float from; float by; int direction; float to; int directionAfter; };
    // The step is multiplied by the direction, so 40 by 10 with -1 gives 30. Loop takes 90 + 30 =
    // 120 to about 20 on a length of 100. PingPong folds 120 back to about 80 and flips the
    // direction. Its last case reaches about 210, turns at both ends and comes to about 10, again
    // with direction 1.
    const Case cases[] = {
        {SplineEndMode::Clamp, 90, 30, 1, total, 1},
        {SplineEndMode::Clamp, 10, -30, 1, 0, 1},
        {SplineEndMode::Clamp, 40, 10, -1, 30, -1},
        {SplineEndMode::Loop, 90, 30, 1, 20 - (total - 100), 1},
        {SplineEndMode::Loop, 10, -30, 1, total - 20, 1},
        {SplineEndMode::Loop, 10, 2 * total + 5, 1, 15, 1},
        {SplineEndMode::PingPong, 90, 30, 1, total - (120 - total), -1},
        {SplineEndMode::PingPong, 10, 30, -1, 20, 1},
        {SplineEndMode::PingPong, 50, 10, 1, 60, 1},
        {SplineEndMode::PingPong, 90, total + 20, 1, 90 + total + 20 - 2 * total, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " from " << c.from << " by " << c.by);
        // Travel may change the direction it is given, so it gets a copy and the case stays const.
        int direction = c.direction;
        EXPECT_NEAR(s->Travel(c.from, c.by, c.mode, direction), c.to, 1e-3f);
        EXPECT_EQ(direction, c.directionAfter);
    }
}
