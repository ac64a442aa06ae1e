// Colour gradients: blend, fixed and perceptual modes, alpha on its own keys, the ends, defaults.
#include <gtest/gtest.h>

#include "engine/tween/Gradient.h"

using namespace engine;

namespace {

// Checks Gradient::Evaluate in its three modes, with this red, green and blue gradient shared by
// the blend and fixed tests. Colour and alpha keys are separate tracks, and their times differ
// here so that mixing them up would show. The first colour key is at 0.25 and the last alpha key
// at 0.5, which leaves stretches outside each track's keys to test.
Gradient RedGreenBlue(GradientMode mode) {
    Gradient g;
    g.SetKeys({{Color(1, 0, 0), 0.25f}, {Color(0, 1, 0), 0.5f}, {Color(0, 0, 1), 1.0f}},
              {{1, 0}, {0, 0.5f}});
    g.set_mode(mode);
    return g;
}

}  // namespace

TEST(GradientTest, BlendInterpolatesColourAndAlphaKeysSeparately) {
    Gradient g = RedGreenBlue(GradientMode::Blend);
    struct Case {
        float t;
        Color expected;
    };
    // At 0.375 the colour is halfway between the keys at 0.25 and 0.5, while alpha has fallen to 1
    // - 0.375 / 0.5 = 0.25.
    const Case cases[] = {
        {0.0f, Color(1, 0, 0, 1)},          // before the first colour key: its colour
        {0.375f, Color(0.5f, 0.5f, 0, 0.25f)},
        {0.75f, Color(0, 0.5f, 0.5f, 0)},   // after the last alpha key: its alpha
        {2.0f, Color(0, 0, 1, 0)},          // times clamp to 0..1
        {-1.0f, Color(1, 0, 0, 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << c.t;
}

// A key's own time still belongs to that key: 0.25 is red, 0.3 is already green. Alpha follows the
// same rule, so it is 1 only at time 0.
TEST(GradientTest, FixedTakesTheNextKey) {
    Gradient g = RedGreenBlue(GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.25f), Color(1, 0, 0, 0));
    EXPECT_EQ(g.Evaluate(0.3f), Color(0, 1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.51f), Color(0, 0, 1, 0));
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1));
}

TEST(GradientTest, PerceptualBlendMixesInOklab) {
    Gradient g;
    g.SetKeys({{Color::black(), 0}, {Color::white(), 1}}, {});
    g.set_mode(GradientMode::PerceptualBlend);
    // Oklab lightness 0.5 is linear 0.125, sRGB 1.055 * 0.125^(1/2.4) - 0.055.
    const Color mid = g.Evaluate(0.5f);
    // Mixing the sRGB values directly would give 0.5, so this number tells the two blends apart.
    EXPECT_NEAR(mid.r, 0.38857f, 1e-3f);
    EXPECT_NEAR(mid.g, 0.38857f, 1e-3f);
    EXPECT_NEAR(mid.b, 0.38857f, 1e-3f);
    EXPECT_FLOAT_EQ(mid.a, 1) << "no alpha keys: opaque";
    EXPECT_NEAR(g.Evaluate(1).r, 1, 1e-4f);
    EXPECT_NEAR(g.Evaluate(0).r, 0, 1e-4f);
}

TEST(GradientTest, ANewGradientIsOpaqueWhiteAndKeysAreSorted) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
    Gradient g;
    // The keys are given last first. The alpha track is not touched and stays opaque.
    g.set_colorKeys({{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}});
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 1));
    g.set_colorKeys({});
    EXPECT_EQ(g.Evaluate(0.5f), Color::white());
}
