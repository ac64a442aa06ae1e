// Scalar rules the game's feel depends on: angle wrapping, repeat and ping-pong, rounding, springs.
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace math_test {
namespace {

using engine::Mathf;

// Angles in degrees; expected is the signed turn that leads from current to target.
struct AngleCase {
    float current, target, expected;
};

// The result lies above -180 and up to 180 inclusive, so an exact half turn comes out as +180 in
// either direction. From 10 to 350 the raw difference 340 is more than half a turn, and becomes
// 340 - 360 = -20. Whole extra turns, as in 720 to 10, drop out.
TEST(Mathf, DeltaAngleTakesTheShortWayAcross360) {
    const AngleCase cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 190, -170},
        {0, 540, 180},  {720, 10, 10}, {-10, 370, 20}, {90, 90, 0},   {359, 1, 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
}

// The result is the start plus a share of the short turn, and is not wrapped back into 0..360.
// From 350 to 10 the turn is +20, so halfway is 360 and the end is 370, not 10. From 0 to 270 the
// turn is -90, so halfway is -45. Values of t outside 0..1 act as 0 or 1.
TEST(Mathf, LerpAngleInterpolatesTheShortWayAndClampsT) {
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 270, 0.5f), -45.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, -1.0f), 350.0f, 1e-4f);
}

// The step is a largest distance and is given as positive; the direction comes from the target, as
// the last MoveTowards case shows. A step that would pass the target stops on it.
TEST(Mathf, MoveTowardsAngleStepsTheShortWayAndLandsOnTheTargetAsGiven) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5.0f, 1e-4f);
    // Within reach it returns the target itself, not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeTime) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat shifts t by whole lengths into 0 up to, but not including, length: -1 becomes 2 and 3
    // becomes 0. PingPong has a period of twice the length and runs back in the second half: 4
    // gives 3 - 1 = 2, and -1 matches 5, which gives 3 - 2 = 1. At t = 3 the two differ: 0 against
    // 3.
    const Case cases[] = {
        {0, 3, 0, 0},  {1, 3, 1, 1},  {3, 3, 0, 3},  {4, 3, 1, 2},  {6, 3, 0, 0},
        {7, 3, 1, 1},  {-1, 3, 2, 1}, {-3, 3, 0, 3}, {5.5f, 2, 1.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << "PingPong(" << c.t << ", " << c.length << ")";
    }
    EXPECT_NEAR(Mathf::Repeat(370, 360), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-10, 360), 350.0f, 1e-4f);
}

TEST(Mathf, RoundGoesHalfToEven) {
    struct Case {
        float value, rounded;
    };
    // Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up; just beside a
    // tie the nearer integer wins. Floats above 2^23 have no fraction, so 1e7 + 1 has to come back
    // unchanged.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2},  {2.5f, 2},  {3.5f, 4},   {-0.5f, 0},      {-1.5f, -2},
                          {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {1e7f + 1, 1e7f + 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
}

// Floor goes towards minus infinity and ceil towards plus infinity, so for -0.5 they give -1 and
// 0; a plain cast would give 0 for both.
TEST(Mathf, IntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    // Beyond int range: the nearest limit; NaN: 0 (never undefined behaviour).
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

// There is no zero result: both zeros count as positive, so multiplying by Sign never wipes out a
// value.
TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

// Mixed int and float arguments must resolve to float. If the int version were picked, Clamp(0.5f,
// 0, 1) would cut 0.5 to 0. The static_asserts make a wrong choice fail at compile time.
TEST(Mathf, MixedNumberTypesPickTheFloatOverload) {
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Min(2, 3.5f)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Abs(-3)), int>);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0, 1), 0.0f);
    EXPECT_EQ(Mathf::Max(2, 3.5f), 3.5f);
    EXPECT_EQ(Mathf::Min({4.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({4, 9, 2}), 9);
    // An empty list has no largest element, so the answer is defined as 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // The positive counterpart of INT_MIN does not fit in an int, so the result saturates.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(Mathf, InterpolationHelpers) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // The ends may be given in falling order: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    // Equal ends would mean dividing by zero, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 3), 0.0f);
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.5f), 5.0f, 1e-5f);
    // The curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

// The allowed difference grows with the size of the numbers. 0.05 is accepted at 100000, but
// 0.00001 is rejected at 1. Close to zero hardly any difference is allowed, so 1e-7 does not equal
// 0.
TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(100000.0f, 100000.05f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

// The caller owns velocity: each call reads and updates it, so it must be carried from step to
// step. 200 steps of 0.02 s make 4 s, many times the smoothing time of 0.3. The running maximum
// would catch an overshoot even if the value came back later.
TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0, velocity = 0, highest = 0;
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
        highest = std::fmax(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // A step far longer than the smoothing time gets nearly there without passing.
    velocity = 0;
    float longStep = Mathf::SmoothDamp(0, 10, velocity, 0.1f, Mathf::Infinity, 1.0f);
    EXPECT_GT(longStep, 9.8f);
    EXPECT_LE(longStep, 10.0f);
    // Rushing in fast enough to pass the target lands exactly on it and stops.
    velocity = 1000;
    // At 1000 units per second, a 0.1 s step would cover about 100 units with the target only 10
    // away. The result is held at the target and the velocity is reset, so the next step does not
    // shoot past.
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, velocity, 0.3f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

// 50 steps of 0.02 s are one second, so the speed limit of 2 allows 2 units at most. The lower
// bound makes sure that the value really gets going.
TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float value = 0, velocity = 0;
    for (int i = 0; i < 50; ++i) value = Mathf::SmoothDamp(value, 100, velocity, 0.5f, 2.0f, 0.02f);
    EXPECT_LE(value, 2.0f + 1e-3f);  // one second at two units per second at most
    EXPECT_GT(value, 1.0f);
}

TEST(Mathf, SmoothDampWithNoTimePassingMovesNothingAndStaysFinite) {
    float velocity = 3;
    // With no time passing, the value and the caller's velocity must both come back unchanged, so
    // a paused game resumes with the same motion.
    EXPECT_EQ(Mathf::SmoothDamp(2, 10, velocity, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    // Already at the target: the velocity is 0, not 0/0.
    velocity = 0;
    EXPECT_EQ(Mathf::SmoothDamp(10, 10, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_FALSE(std::isnan(velocity));
}

// The short overload takes its time step from a function registered for the whole program.
// Clearing it first makes the test independent of whatever was registered before.
TEST(Mathf, SmoothDampWithoutDeltaTimeReadsTheRegisteredSource) {
    float velocity = 0;
    Mathf::SetDeltaTimeSource(nullptr);
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, velocity, 0.3f), 0.0f);  // nothing registered: no time passes
    Mathf::SetDeltaTimeSource([] { return 0.02f; });
    float withSource = Mathf::SmoothDamp(0, 10, velocity, 0.3f);
    float velocity2 = 0;
    // The first call left velocity at 0, so both calls start from rest and must match exactly, not
    // just closely.
    EXPECT_EQ(withSource, Mathf::SmoothDamp(0, 10, velocity2, 0.3f, Mathf::Infinity, 0.02f));
    // The source is shared state; leaving it set would change the results of later code that uses
    // the short overload.
    Mathf::SetDeltaTimeSource(nullptr);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWayAcross360) {
    float angle = 350, velocity = 0;
    float first = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_GT(first, 350.0f);
    angle = first;
    // 300 steps of 0.02 s are 6 s, or 30 smoothing times, enough to settle.
    for (int i = 0; i < 300; ++i) angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-2f);
    // As an angle the result equals 10, but the number itself ran on through 360 to 370 and is not
    // wrapped.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next, closest;
    };
    // Next is the smallest power not below the value. Closest goes up on a tie: 3, 6 and 12 give
    // 4, 8 and 16, while 11 is 3 from 8 and 5 from 16 and goes down. Values below 1 give 1. For
    // INT_MAX the next power, 2^31, does not fit in an int, so both stop at 2^30.
    const Case cases[] = {
        {0, false, 1, 1},     {1, true, 1, 1},      {2, true, 2, 2},      {3, false, 4, 4},
        {5, false, 8, 4},     {6, false, 8, 8},     {7, false, 8, 8},     {11, false, 16, 8},
        {12, false, 16, 16},  {139, false, 256, 128}, {256, true, 256, 256}, {257, false, 512, 256},
        {-8, false, 1, 1},    {1 << 30, true, 1 << 30, 1 << 30},          {INT_MAX, false, 1 << 30, 1 << 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
    // INT_MIN has a single bit set, just as powers of two have, but it is negative and must be
    // refused.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(INT_MIN));
}

TEST(Mathf, Constants) {
    EXPECT_NEAR(Mathf::PI, 3.14159265f, 1e-7f);
    EXPECT_NEAR(180.0f * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // the smallest positive float
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
    // The value comes first and the base second: 2^3 = 8.
    EXPECT_NEAR(Mathf::Log(8, 2), 3.0f, 1e-6f);
    EXPECT_NEAR(Mathf::Atan2(1, 1) * Mathf::Rad2Deg, 45.0f, 1e-4f);
}

}  // namespace
}  // namespace math_test
