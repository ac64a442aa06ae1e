// Vector2/3/4: approximate equality, angles, projections and the step helpers.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathAssertions.h"

namespace math_test {
namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TEST(Vector3, EqualityToleratesDifferencesBelowOneHundredThousandth) {
    // The difference of 0.000005 is under the limit and 0.00002 over it. Equals compares exactly,
    // so it rejects the pair that == accepts.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000005f, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1.00002f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(Vector3(1.000005f, 2, 3)));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000005f));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 2.00002f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000005f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.00002f));
}

TEST(Vector3, NormalizedIsZeroForTinyVectors) {
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0)));
    // A length of 0.000001 counts as zero, so the result is the zero vector and not right. Callers
    // cannot assume that normalized() has length 1.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().Equals(Vector3::zero()));
    EXPECT_TRUE(Vector2(0, 1e-6f).normalized().Equals(Vector2::zero()));
    Vector3 v(0, 0, 5);
    v.Normalize();
    EXPECT_TRUE(v.Equals(Vector3::forward()));
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().x, 0.5f);
}

TEST(Vector3, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // Lengths do not matter, only directions. (0, -1, 1) lies 45 degrees below horizontal, so it
    // is 90 + 45 = 135 from up. A zero vector gives 0 where dividing by its length would give NaN.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90},     {Vector3::right(), Vector3::left(), 180},
        {Vector3::right(), Vector3(5, 0, 0), 0},   {Vector3(1, 1, 0), Vector3::right(), 45},
        {Vector3::zero(), Vector3::up(), 0},       {Vector3(0, 3, 0), Vector3(0, -1, 1), 135},
    };
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f) << c.from << c.to;
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2(-1, 1)), 135.0f, 1e-3f);
}

TEST(Vector3, SignedAngleFollowsTheRotationAboutTheAxis) {
    // The sign depends on the axis as well as on the order of the vectors: the same forward and
    // right pair gives 90 about up and -90 about down.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-3f);
    // 2D: counter-clockwise is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
}

TEST(Vector3, CrossIsLeftHandedLikeTheEngine) {
    // Swapping the operands would flip the sign and give back instead of forward.
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()).Equals(Vector3::forward()));
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()).Equals(Vector3::right()));
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    // The target need not be unit length: the dot product 2 over the squared length 4 scales (2,
    // 0, 0) to (1, 0, 0).
    EXPECT_TRUE(Near(Vector3::Project(Vector3(1, 1, 0), Vector3(2, 0, 0)), Vector3(1, 0, 0)));
    EXPECT_TRUE(Vector3::Project(Vector3(1, 1, 0), Vector3::zero()).Equals(Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(1, 1, 0), Vector3(0, 3, 0)), Vector3(1, 0, 0)));
    // Projecting onto a zero vector gives zero, so with a zero normal nothing is taken away and
    // the input comes back whole.
    EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(1, 1, 0), Vector3::zero()).Equals(Vector3(1, 1, 0)));
    // v - 2 * dot(v, n) * n with dot = -1 gives (1, -1, 0) + (0, 2, 0) = (1, 1, 0).
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1)));
    EXPECT_TRUE(Vector4::Project(Vector4(1, 1, 0, 0), Vector4(2, 0, 0, 0)) == Vector4(1, 0, 0, 0));
}

TEST(Vector3, ClampMagnitudeKeepsDirection) {
    // The length is 5, so each component is scaled by 2 / 5. A vector within the limit comes back
    // exactly, without rescaling.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0)));
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(3, 4, 0), 10).Equals(Vector3(3, 4, 0)));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2(0, -10), 1), Vector2(0, -1)));
}

TEST(Vector3, MoveTowardsStopsOnTheTargetAndNegativeDeltaBacksAway) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // The step of 30 is longer than the distance of 10, so the target itself is returned. The
    // exact comparison matters to callers that wait until they have arrived.
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 30).Equals(Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), -1), Vector3(-1, 0, 0)));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 4), 1), Vector2(0, 1)));
}

TEST(Vector3, LerpClampsAndLerpUnclampedExtrapolates) {
    Vector3 a(1, 2, 3), b(3, 2, 1);
    EXPECT_TRUE(Vector3::Lerp(a, b, 2).Equals(b));
    EXPECT_TRUE(Vector3::Lerp(a, b, -1).Equals(a));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), Vector3(1.5f, 2, 2.5f)));
    // a + 2 * (b - a) = (1 + 4, 2, 3 - 4). Lerp with the same t stops at b.
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), Vector3(5, 2, -1)));
    EXPECT_TRUE(Near(Vector2::Lerp(Vector2::zero(), Vector2::one(), 3), Vector2::one()));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.5f), Vector3(0.70711f, 0, 0.70711f)));
    // Length and direction are blended separately: half way between lengths 1 and 3 is 2, and half
    // of the 90 degrees is 45. A plain lerp would give (0.5, 0, 1.5), which is shorter and not at
    // 45 degrees.
    Vector3 mid = Vector3::Slerp(Vector3::right(), Vector3(0, 0, 3), 0.5f);
    EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45.0f, 1e-2f);
    // Opposite vectors: half way is perpendicular, length kept.
    Vector3 across = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-4f);
    // Opposite vectors do not define a plane to turn in, so the test fixes only the length and the
    // right angle, not which perpendicular is chosen.
    EXPECT_NEAR(Vector3::Dot(across, Vector3::right()), 0.0f, 1e-4f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLengthChange) {
    // The turn limit is in radians here, while Quaternion::RotateTowards takes degrees. The last
    // argument limits the change in length separately.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), Mathf::PI / 4, 0),
                     Vector3(0.70711f, 0, 0.70711f)));
    // The 90 degree turn fits in the limit of PI, but the length may grow by only 1, from 1 to 2,
    // and not reach 3.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3(3, 0, 0), Mathf::PI, 1), Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3(0, 0, 5), 1, 10), Vector3(0, 0, 5)));
    Vector3 away = Vector3::RotateTowards(Vector3::forward(), Vector3::back(), Mathf::PI / 2, 0);
    EXPECT_NEAR(Vector3::Angle(away, Vector3::forward()), 90.0f, 1e-2f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershootAndHonoursMaxSpeed) {
    // SmoothDamp updates velocity through the reference, so the same variable must be passed on
    // each step for the motion to carry on smoothly.
    Vector3 position, velocity, target(4, -2, 6);
    float closest = 1e9f;
    for (int i = 0; i < 250; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // Distance only ever shrinks: no overshoot.
        float d = Vector3::Distance(position, target);
        // Checked before closest is updated, so each step is compared with the one before; the
        // large starting value lets the first step pass.
        EXPECT_LE(d, closest + 1e-5f);
        closest = d;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    position = Vector3::zero();
    // Velocity is state from the run above and has to be cleared with the position, or the second
    // run would start with leftover motion.
    velocity = Vector3::zero();
    for (int i = 0; i < 50; ++i)
        position = Vector3::SmoothDamp(position, Vector3(100, 0, 0), velocity, 0.5f, 3.0f, 0.02f);
    // 50 steps of 0.02 are one second, so a top speed of 3 allows at most 3 units of the 100 to
    // the target.
    EXPECT_LE(position.magnitude(), 3.0f + 1e-3f);

    Vector2 p2, v2;
    for (int i = 0; i < 250; ++i) p2 = Vector2::SmoothDamp(p2, Vector2(1, 1), v2, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_TRUE(Near(p2, Vector2(1, 1), 1e-3f));
}

TEST(Vector3, ConvertsToAndFromVector2AndVector4) {
    // Copy initialisation compiles only while these conversions stay implicit. Widening fills the
    // new component with 0, and narrowing drops the extra one.
    Vector3 fromFlat = Vector2(1, 2);
    EXPECT_TRUE(fromFlat.Equals(Vector3(1, 2, 0)));
    Vector2 flat = Vector3(1, 2, 3);
    EXPECT_TRUE(flat.Equals(Vector2(1, 2)));
    Vector4 wide = Vector3(1, 2, 3);
    EXPECT_TRUE(wide.Equals(Vector4(1, 2, 3, 0)));
    Vector3 narrow = Vector4(1, 2, 3, 4);
    EXPECT_TRUE(narrow.Equals(Vector3(1, 2, 3)));
}

TEST(Vector3, ComponentWiseHelpersAndOperators) {
    EXPECT_TRUE(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)).Equals(Vector3(2, 6, 12)));
    EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)).Equals(Vector3(1, 3, 3)));
    EXPECT_TRUE(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)).Equals(Vector3(2, 5, 4)));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    // The minus applies first: (-1, 2, -3) * 2 / 4 = (-0.5, 1, -1.5), then adding one gives (0.5,
    // 2, -0.5).
    EXPECT_TRUE((-Vector3(1, -2, 3) * 2 / 4 + Vector3::one()).Equals(Vector3(0.5f, 2, -0.5f)));
    EXPECT_TRUE((Vector2(2, 3) * Vector2(4, 5)).Equals(Vector2(8, 15)));
    EXPECT_TRUE((Vector2(8, 15) / Vector2(4, 5)).Equals(Vector2(2, 3)));
    // The perpendicular is a quarter turn counter-clockwise, the positive direction of
    // Vector2::SignedAngle.
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right()).Equals(Vector2::up()));
    Vector3 v(1, 1, 1);
    v += Vector3(1, 2, 3);
    v *= 2;
    EXPECT_TRUE(v.Equals(Vector3(4, 6, 8)));
}

}  // namespace
}  // namespace math_test
