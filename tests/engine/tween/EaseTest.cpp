// The standard eases: values at known points, and the properties every ease must have.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/EaseManager.h"

using engine::Ease;
using engine::EaseManager;

namespace {

// Pins down EaseManager::Evaluate in two ways: a table of hand-computed points for single eases,
// and sweeps over the Ease enum for properties that whole families share. The sweeps cast integers
// to Ease, so they rely on the enum's order: Linear before the families, each family in three
// consecutive values, Elastic directly followed by Back, and Bounce last. Reordering or inserting
// values changes what those loops cover. Evaluate is called directly, with no fixture and no
// frames.
constexpr float kPi = 3.14159265f;

struct KnownPoint {
    Ease ease;
    float t;
    float expected;
};

}  // namespace

TEST(EaseTest, ValuesAtKnownPoints) {
    // For a power n, In at 0.5 is 0.5^n and Out is 1 minus that. InOut at 0.25 is half of In at
    // 0.5, so cubic gives 0.5 * 0.125 = 0.0625. INTERNAL_Zero is already at the end value shortly
    // after the start.
    const KnownPoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, 0.5f * (1 - std::cos(kPi / 4))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back with the standard overshoot 1.70158: t^2 ((s + 1) t - s).
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1 + 0.25f * (2.70158f * -0.5f + 1.70158f)},
        // Bounce: the second arc is 7.5625 (t - 1.5/2.75)^2 + 0.75.
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::InBounce, 0.5f, 1 - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)},
        {Ease::INTERNAL_Zero, 0.1f, 1.0f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(EaseManager::Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // The ends need exact handling for some formulas: 2^(10 (t - 1)) at 0 is 2^-10, about
        // 0.00098, far outside this tolerance.
        EXPECT_NEAR(EaseManager::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseManager::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << e;
        // The duration only scales time.
        EXPECT_NEAR(EaseManager::Evaluate(ease, 0.7f, 2.0f), EaseManager::Evaluate(ease, 0.35f), 1e-5f) << e;
    }
}

// Mirroring means In(t) = 1 - Out(1 - t): InQuad at 0.1 is 0.01, and OutQuad at 0.9 is 0.99. The
// loop stops at InBounce so that in + 2 never passes InOutBounce.
TEST(EaseTest, InIsTheMirrorOfOutAndInOutPassesTheMiddle) {
    // Families laid out In, Out, InOut from InSine to InOutBounce.
    for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3) {
        const Ease easeIn = static_cast<Ease>(in), easeOut = static_cast<Ease>(in + 1),
                   easeInOut = static_cast<Ease>(in + 2);
        if (easeIn == Ease::InElastic) continue;  // the elastic period is not symmetric by design
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f})
            EXPECT_NEAR(EaseManager::Evaluate(easeIn, t), 1 - EaseManager::Evaluate(easeOut, 1 - t), 1e-4f)
                << in << " at " << t;
        EXPECT_NEAR(EaseManager::Evaluate(easeInOut, 0.5f), 0.5f, 1e-4f) << in;
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheRange) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // One range test covers both families because InElastic to InOutBack are consecutive in
        // the enum.
        const bool overshoots = (ease >= Ease::InElastic && ease <= Ease::InOutBack);
        // Starting from 0 and 1 means lo and hi move only when a sample leaves the range.
        float lo = 0, hi = 1;
        float previous = 0;
        bool monotonic = true;
        for (int i = 0; i <= 100; ++i) {
            float v = EaseManager::Evaluate(ease, i / 100.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            if (v < previous - 1e-6f) monotonic = false;
            previous = v;
        }
        if (overshoots) {
            // In variants dip below 0 and Out variants rise above 1, so leaving by either side by
            // more than 0.01 counts.
            EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << e;
        } else {
            EXPECT_GE(lo, -1e-6f) << e;
            EXPECT_LE(hi, 1 + 1e-6f) << e;
            // Bounce stays inside the range but falls back between its arcs, so it is left out of
            // the monotonic check.
            if (ease < Ease::InBounce) {
                EXPECT_TRUE(monotonic) << e;
            }
        }
    }
}

TEST(EaseTest, ElasticUsesAmplitudeAndPeriod) {
    // With amplitude 1 and period 0.5 the out-elastic is 1 - 2^(-10t) cos(4 pi t).
    for (float t : {0.1f, 0.3f, 0.55f}) {
        // With amplitude 1 the phase shift is a quarter of the period, 0.5 / 4 = 0.125. That turns
        // the sine into -cos(4 pi t).
        float expected = 1 + std::pow(2.0f, -10 * t) * std::sin((t - 0.125f) * 2 * kPi / 0.5f);
        EXPECT_NEAR(EaseManager::Evaluate(Ease::OutElastic, t, 1, 1, 0.5f), expected, 1e-5f) << t;
    }
}

// A number outside the enum and Flash both fall back to linear. With duration 0 the fraction would
// be 0 / 0, so the ease reports its end value even at time 0.
TEST(EaseTest, UnknownNumbersEaseLinearlyAndZeroDurationIsDone) {
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(static_cast<Ease>(99), 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(Ease::Flash, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    // Unset is the library default (OutQuad).
    EXPECT_FLOAT_EQ(EaseManager::Evaluate(Ease::Unset, 0.5f), 0.75f);
}
