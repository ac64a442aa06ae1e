// Rotations against known values: Euler order Z-X-Y, angles read back in [0, 360), gimbal lock,
// look and from-to rotations, shortest-path interpolation.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathAssertions.h"

namespace math_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Each reading lies in [0, 360), allowing the sliver below 0 that stays put instead of reading 359.99.
::testing::AssertionResult InReadBackRange(const Vector3& e) {
    // Written as a negated test so that a NaN reading fails too: both comparisons are false for
    // NaN, and the negation turns that into a failure.
    for (float v : {e.x, e.y, e.z})
        if (!(v > -0.0058f && v < 360.0f)) return ::testing::AssertionFailure() << e << " is out of range";
    return ::testing::AssertionSuccess();
}

TEST(Quaternion, EulerGivesKnownComponents) {
    // Half angles 15, 22.5 and 30 enter the product, e.g. w = cos15 cos22.5 cos30 + sin15 sin22.5
    // sin30 = 0.7728 + 0.0495 = 0.8224.
    EXPECT_TRUE(Near(Quaternion::Euler(30, 45, 60), Quaternion(0.3919038f, 0.2005621f, 0.3604234f, 0.8223632f), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0), Quaternion(0, 0.7071068f, 0, 0.7071068f), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0), Quaternion(0.5f, 0.5f, -0.5f, 0.5f), 1e-6f));
    EXPECT_TRUE(Quaternion::Euler(0, 0, 0).Equals(Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::Euler(Vector3(30, 45, 60)), Quaternion::Euler(30, 45, 60), 0));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Z first (nothing), then 90 about X, then 90 about Y.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // Pitch leaves right alone and yaw then takes it to back. With yaw applied first, right would
    // go to back and then be pitched to up, so this line tells the two orders apart.
    EXPECT_TRUE(Near(q * Vector3::right(), Vector3::back()));
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3::right()));
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::down()));
    // Single axes: yaw turns forward to the right, pitch down, roll turns right to up.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));

    // Besides plain angles, the triples cover a negative pitch, one a degree short of the pole
    // (89) and one past it (200).
    const Vector3 triples[] = {{30, 45, 60}, {-20, 170, 95}, {89, -45, 10}, {200, 10, 300}};
    for (const Vector3& e : triples) {
        // A product applies its right-hand factor first, so reading from the right gives z, x, y.
        // Swapping factors would describe a different Euler order.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(Near(Quaternion::Euler(e), composed, 1e-6f)) << e;
    }
}

TEST(Quaternion, EulerAnglesReadBackWhatWasSet) {
    // Each triple is already in the form that reading produces: x in [0, 90] or [270, 360), y and
    // z in [0, 360). Only such triples can come back unchanged; 271 and 89.5 come close to the
    // poles without reaching them.
    const Vector3 angles[] = {{30, 45, 60}, {10, 200, 300}, {80, 10, 350}, {0, 0, 0}, {45, 0, 0},
                              {300, 30, 10}, {0, 359, 0}, {5, 180, 180}, {271, 90, 1}, {89.5f, 20, 30}};
    for (const Vector3& e : angles) {
        Vector3 read = Quaternion::Euler(e).eulerAngles();
        EXPECT_TRUE(Near(read, e, 2e-3f)) << e;
    }
}

TEST(Quaternion, EulerAnglesWrapNegativeAndLargeInputsInto0To360) {
    struct Case {
        Vector3 set, read;
    };
    // Whole turns are added or removed until the angle fits: -30 + 360 = 330, 750 - 720 = 30, -370
    // + 720 = 350. A full turn of 360 has half angle 180, so w = -1, the negated identity, and
    // must still read as 0.
    const Case cases[] = {
        {{-30, -45, -60}, {330, 315, 300}}, {{0, -90, 0}, {0, 270, 0}}, {{0, 750, 0}, {0, 30, 0}},
        {{-10, 0, -370}, {350, 0, 350}},     {{0, 360, 0}, {0, 0, 0}},   {{0, -720, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector3 read = Quaternion::Euler(c.set).eulerAngles();
        EXPECT_TRUE(Near(read, c.read, 2e-3f)) << c.set;
        EXPECT_TRUE(InReadBackRange(read));
    }
}

TEST(Quaternion, PitchBeyond90ReadsBackAsTheEquivalentTriple) {
    // x is read in [0, 90] or [270, 360); past 90 the yaw and roll flip by 180.
    Vector3 read = Quaternion::Euler(120, 0, 0).eulerAngles();
    // 180 - 120 = 60 gives the pitch, and yaw and roll go from 0 to 180. The numbers differ from
    // what was set, so the next check compares rotations instead of angles.
    EXPECT_TRUE(Near(read, Vector3(60, 180, 180), 2e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(read), Quaternion::Euler(120, 0, 0)));
}

TEST(Quaternion, GimbalLockPutsTheWholeTurnIntoY) {
    struct Case {
        Vector3 set, read;
    };
    // At the poles yaw and roll turn about the same line, so only their combination survives and z
    // reads 0. At x = 90 it is y - z: 30 - 20 = 10, and 0 - 40 = -40, read as 320. At x = 270 it
    // is y + z: 30 + 20 = 50.
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},   {{90, 30, 20}, {90, 10, 0}}, {{90, 0, 40}, {90, 320, 0}},
        {{-90, 30, 20}, {270, 50, 0}}, {{270, 0, 40}, {270, 40, 0}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.set);
        Vector3 read = q.eulerAngles();
        // The tolerance is ten times that of the ordinary read-back tests, because the sine of the
        // pitch is almost flat at 90 degrees and a tiny rounding error there becomes a larger
        // angle.
        EXPECT_TRUE(Near(read, c.read, 2e-2f)) << c.set;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << c.set;
    }
}

TEST(Quaternion, EulerAnglesSweepStaysInRangeAndRebuildsTheRotation) {
    // The steps are exact in float, so both ends of each range are reached: 17 * 17 * 7 = 2023
    // triples. The x values hit -90 and 90 exactly and go on past them to 180.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -360; y <= 360; y += 45)
            for (float z = -180; z <= 180; z += 60) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 read = q.eulerAngles();
                // ASSERT leaves the test at the first bad triple, which keeps one broken formula
                // from printing thousands of failures.
                ASSERT_TRUE(InReadBackRange(read)) << Vector3(x, y, z);
                ASSERT_TRUE(SameRotation(Quaternion::Euler(read), q, 0.02f)) << Vector3(x, y, z) << " read " << read;
            }
}

TEST(Quaternion, SetEulerAnglesAndDefaultIsIdentity) {
    Quaternion q;
    // A default quaternion has to be the identity, with w = 1; all zeros would not be a rotation.
    EXPECT_TRUE(q.Equals(Quaternion::identity()));
    q.set_eulerAngles(Vector3(10, 20, 30));
    EXPECT_TRUE(Near(q, Quaternion::Euler(10, 20, 30), 0));
}

TEST(Quaternion, AngleAxisAndBack) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0), 1e-6f));
    // The axis may have any length. Without normalising, (0, 5, 0) would give a y component five
    // times too large.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Quaternion::Euler(0, 90, 0), 1e-6f));
    // A zero axis has no direction to turn about, so the angle is ignored and the result is
    // exactly the identity.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()).Equals(Quaternion::identity()));

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));

    // -90 about up and 90 about down are the same quaternion, (0, -0.7071, 0, 0.7071). The sign of
    // the angle is therefore not recoverable and moves into the axis.
    Quaternion::AngleAxis(-90, Vector3::up()).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::down()));

    // The identity has no axis of its own. Callers still get a usable unit vector, right, with an
    // angle of exactly 0.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(axis.Equals(Vector3::right()));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The half angles are 5 and 175, so the dot product is cos 170 = -0.985. Its sign has to be
    // dropped to get 20 degrees; keeping it would give 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(180, 0, 0)), 180.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    // Negating all four components leaves the rotation unchanged, so the angle must be exactly 0
    // although the dot product is -1.
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
}

TEST(Quaternion, EqualityIsByDotProductSoTheNegatedFormDiffers) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    // A difference of 0.01 degrees gives a dot product of cos 0.005, which is 1 to float
    // precision. One whole degree gives cos 0.5 = 0.99996, which already counts as different.
    EXPECT_TRUE(q == Quaternion::Euler(30, 45, 60.01f));
    EXPECT_TRUE(q != Quaternion::Euler(30, 45, 61));
    // This pair has dot product -1 and compares unequal, while Angle reports 0 for it. Code that
    // asks whether two rotations are the same turn should use Angle.
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
    Vector3 v(1, -2, 3);
    // Undoing the turn on a vector checks the inverse apart from the tolerant == used on the
    // product above.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    // Composition applies the right-hand rotation first.
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up())));
    // Pitch takes up to forward and yaw takes that to right. In the other order yaw would leave up
    // alone and pitch would end at forward.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), Vector3::right()));
}

TEST(Quaternion, LookRotationFacesForwardWithUpAsGiven) {
    struct Case {
        Vector3 forward, up;
        Vector3 euler;
    };
    // Neither vector has to be unit length, and up need not be perpendicular to forward, as with
    // (0, -1, 1). A roll of 270 takes up to right, which is why up = right expects that angle.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0, 0, 0}},   {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},    {Vector3(1, 0, 1), Vector3::up(), {0, 45, 0}},
        {Vector3(0, -1, 1), Vector3::up(), {45, 0, 0}},   {Vector3::forward(), Vector3::right(), {0, 0, 270}},
        {Vector3(-3, 0, 0), Vector3(0, 10, 0), {0, 270, 0}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler))) << c.forward << " up " << c.up;
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward;
    }
}

TEST(Quaternion, LookRotationAlongUpStillFacesTheDirection) {
    // Forward parallel to up: the shortest turn from +z.
    Quaternion q = Quaternion::LookRotation(Vector3::up());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::up()));
    // Looking straight up is a pitch of -90, read as 270; yaw and roll stay 0 because the shortest
    // turn is about x alone.
    EXPECT_TRUE(Near(q.eulerAngles(), Vector3(270, 0, 0), 2e-3f));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3(0, -2, 0)) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()).Equals(Quaternion::identity()));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()),
                     Quaternion(0.7071068f, 0, 0, 0.7071068f), 1e-6f));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::up()),
                             Quaternion::AngleAxis(90, Vector3::forward())));
    // The pairs mix lengths and include almost parallel and almost opposite directions, where the
    // cross product that gives the axis nearly vanishes.
    const Vector3 pairs[][2] = {{{1, 2, 3}, {-3, 0.5f, 2}},
                                {{0, 0, 5}, {0, 1, 0.001f}},
                                {{1, 1, 1}, {1, 1, 1.01f}},
                                {{1, 0, 0}, {-1, 0.0002f, 0}},  // nearly opposite
                                {{0.3f, -0.4f, 0.5f}, {-0.3f, 0.4f, -0.50001f}}};
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized())) << p[0] << " -> " << p[1];
        // The shortest turn: the angle between the directions.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(p[0], p[1]), 0.2f);
    }
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()).Equals(Quaternion::identity()));
}

TEST(Quaternion, FromToRotationOfOppositeDirectionsTurnsHalfWayRound) {
    struct Case {
        Vector3 from;
        Quaternion expected;
    };
    // Opposite directions leave the axis open: any perpendicular one gives a valid half turn.
    // These cases pin the choice, x for forward and up, y for right; w is cos 90 = 0.
    const Case cases[] = {
        {Vector3::forward(), {1, 0, 0, 0}}, {Vector3::right(), {0, 1, 0, 0}}, {Vector3::up(), {1, 0, 0, 0}}};
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, -c.from);
        EXPECT_TRUE(Near(q, c.expected, 1e-6f)) << c.from;
        EXPECT_TRUE(Near(q * c.from, -c.from));
    }
    Vector3 odd(1, -2, 0.5f);
    // Only the direction of the target counts. A rotation keeps length, so the result is -odd and
    // not -odd * 3.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(odd, -odd * 3) * odd, -odd));
}

TEST(Quaternion, SlerpTakesTheShortestPath) {
    // As stored, these two have a negative dot product (cos 170), so blending them directly would
    // go the long way, through 180. The short way spans 20 degrees: t = 0.25 gives 10 - 5 = 5.
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 5, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f),
                             Quaternion::Euler(0, 45, 0)));
    // Slerp clamps t; SlerpUnclamped carries on round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 2),
                             Quaternion::Euler(0, 180, 0)));
    // Nearly equal rotations stay unit length.
    Quaternion close = Quaternion::Slerp(a, Quaternion::Euler(0, 10.001f, 0), 0.5f);
    // The inputs are 0.001 degrees apart, where a slerp that divides by the sine of the angle
    // between them would divide by almost zero.
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(close, close)), 1.0f, 1e-6f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenDegrees) {
    Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30), Quaternion::Euler(0, 30, 0)));
    // The limit of 100 exceeds the 90 degrees left, so the step ends on the target itself,
    // compared exactly. A negative limit, below, turns away from the target instead.
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity(), target, 100).Equals(target));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, -30),
                             Quaternion::Euler(0, -30, 0)));
}

TEST(Quaternion, NormalizeFallsBackToIdentity) {
    // A zero quaternion has no direction to scale, and dividing by its length would give NaN.
    EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 0)).Equals(Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion(1, 1, 1, 1).normalized(), Quaternion(0.5f, 0.5f, 0.5f, 0.5f), 1e-6f));
    Quaternion q(0, 0, 0, 2);
    // The member form changes q in place, whereas normalized() returns a new value: (0, 0, 0, 2)
    // has length 2 and becomes (0, 0, 0, 1).
    q.Normalize();
    EXPECT_TRUE(q.Equals(Quaternion::identity()));
}

}  // namespace
}  // namespace math_test
