// The generator's building blocks: file encoders, smooth-edged drawing and seamless noise.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/tools/assetgen/PngImage.h"
#include "tests/tools/assetgen/WavClip.h"
#include "tools/assetgen/Biquad.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/Synth.h"
#include "tools/assetgen/TileNoise.h"
#include "tools/assetgen/WavFile.h"

using namespace assetgen;

TEST(WavEncoding, RoundsAndClampsSamplesIntoSixteenBits) {
    const std::vector<float> samples = {-2.0f, -1.0f, -0.5f, 0.0f, 0.25f, 1.0f, 3.0f};
    const auto bytes = WavFile::Encode(samples, 22050);
    // A 44-byte header and two bytes per sample: seven samples make 58 bytes.
    EXPECT_EQ(bytes.size(), 44 + samples.size() * 2);
    std::string error;
    const auto clip = assetgentest::WavClip::Parse(bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->samples.size(), samples.size());
    const int16_t expected[] = {-32767, -32767, -16384, 0, 8192, 32767, 32767};
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(std::lround(clip->samples[i] * 32768.0f), expected[i]) << i;
    // No samples still give a complete header and not an empty result.
    EXPECT_EQ(WavFile::Encode({}, 22050).size(), 44u);
}

TEST(PngEncoding, KeepsColourAndAlphaAndBleedsEdgesIntoTransparentNeighbours) {
    Canvas c(4, 1);
    c.Set(0, 0, Rgba::Hex(0xFF0000));
    c.Set(1, 0, Rgba::Hex(0x00FF00, 0.5f));
    const auto png = PngFile::Encode(c);
    const auto img = assetgentest::PngImage::Decode(png);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 4);
    const auto& p = img->pixels;
    // Opaque red comes back unchanged. In the next pixel, alpha 0.5 is 127.5 of 255 and is stored
    // as 128.
    EXPECT_EQ((std::array<int, 4>{p[0].r, p[0].g, p[0].b, p[0].a}), (std::array<int, 4>{255, 0, 0, 255}));
    // Straight (not premultiplied) colour survives at half alpha.
    EXPECT_EQ((std::array<int, 4>{p[1].r, p[1].g, p[1].b, p[1].a}), (std::array<int, 4>{0, 255, 0, 128}));
    // The invisible pixel beside the green one takes its colour so filtering shows no dark fringe.
    EXPECT_EQ((std::array<int, 4>{p[2].r, p[2].g, p[2].b, p[2].a}), (std::array<int, 4>{0, 255, 0, 0}));
    // The colour spreads by one pixel only: this one is two away from the green and stays black.
    EXPECT_EQ((std::array<int, 4>{p[3].r, p[3].g, p[3].b, p[3].a}), (std::array<int, 4>{0, 0, 0, 0}));
    // Three bytes cannot fill a 4 by 4 picture, and the encoder answers such a mismatch with an
    // empty result.
    EXPECT_TRUE(PngFile::Encode({1, 2, 3}, 4, 4).empty());
}

// Adds up the alpha of all pixels, where a half-covered edge pixel counts as a half, and compares
// the sum with the area from geometry. Hard or shifted edges would add up to a different total.
TEST(CanvasDrawing, SmoothEdgesCoverTheShapesTrueArea) {
    struct Case {
        const char* name;
        Shape shape;
        double area;
    };
    // The rounded rectangle is 48 by 30 less its corners, 1440 - 30.9 = 1409.1. The ring's last
    // argument is half its thickness: radius 20 and 3 give 17 to 23. Rotation leaves the square's
    // area at 400.
    const Case cases[] = {
        {"circle", Shape::Circle(32, 32, 20), 3.14159265 * 400},
        {"rounded rect", Shape::RoundedRect(8, 10, 56, 40, 6), 48.0 * 30 - (4 - 3.14159265) * 36},
        {"triangle", Shape::Polygon({{10, 10}, {50, 10}, {10, 50}}), 800},
        {"rotated square", Shape::Rect(22, 22, 42, 42).Rotated(0.7f, 32, 32), 400},
        {"ring", Shape::Ring(32, 32, 20, 3), 3.14159265 * (23 * 23 - 17 * 17)},
    };
    for (const Case& k : cases) {
        Canvas c(64, 64);
        c.Fill(k.shape, colours::kWhite);
        double covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) covered += c.At(x, y).a;
        // The tolerance is 1.5 percent of each area, so 12 pixels for the triangle of 800.
        EXPECT_NEAR(covered, k.area, k.area * 0.015) << k.name;
    }
}

// Two half-transparent layers leave alpha 0.5 + 0.5 * 0.5 = 0.75. Red must stay 1; a blend that
// did not divide the colour by the new alpha would give 0.75.
TEST(CanvasDrawing, CompositesOverWithoutDarkening) {
    Canvas c(1, 1);
    c.Fill(Shape::Rect(0, 0, 1, 1), Rgba::Hex(0xFF0000, 0.5f));
    c.Fill(Shape::Rect(0, 0, 1, 1), Rgba::Hex(0xFF0000, 0.5f));
    const Rgba p = c.At(0, 0);
    EXPECT_NEAR(p.r, 1.0f, 1e-5f);
    EXPECT_NEAR(p.g, 0.0f, 1e-5f);
    EXPECT_NEAR(p.a, 0.75f, 1e-5f);
}

// One tile spans 0 to 1 in both directions, so a step of 1 must land on the same value; the
// tolerance allows only for rounding in the sum.
TEST(TileNoise, RepeatsExactlyAcrossEachEdge) {
    const TileNoise noise(1234, 5);
    for (double u : {0.0, 0.13, 0.5, 0.91}) {
        for (double v : {0.0, 0.37, 0.77}) {
            EXPECT_NEAR(noise.Fractal(u, v, 4), noise.Fractal(u + 1, v, 4), 1e-9);
            EXPECT_NEAR(noise.Fractal(u, v, 4), noise.Fractal(u, v + 1, 4), 1e-9);
            const double n = noise.Fractal(u, v, 4);
            EXPECT_GE(n, 0.0);
            EXPECT_LE(n, 1.0);
        }
    }
    // Different seeds must give different noise; a generator that ignored its seed would pass the
    // checks above.
    EXPECT_NE(TileNoise(1, 5).Value(0.3, 0.3), TileNoise(2, 5).Value(0.3, 0.3));
}

TEST(LoopFiltering, FilteredLoopCarriesOnAcrossItsEnd) {
    // Filtering a loop as if it had been playing makes sample 0 the natural successor of the last
    // sample: the same as filtering two copies in a row and looking at the join.
    SoundBuffer once = Synth::Noise(0.5, 99);
    SoundBuffer twice = SoundBuffer::OfSamples(once.size() * 2);
    // Both copies are taken before the filters run, because filtering changes the buffers in
    // place.
    for (size_t i = 0; i < once.size(); ++i) twice[i] = twice[i + once.size()] = once[i];
    Biquad::LowPass(800).RunLoop(once);
    Biquad::LowPass(800).Run(twice);
    // The second copy starts with the filter already settled by the first, which is the state the
    // loop filter must reproduce. The first 64 samples are compared because a wrong starting state
    // shows most right after the join.
    for (size_t i = 0; i < 64; ++i) EXPECT_NEAR(once[i], twice[once.size() + i], 1e-4f) << i;
}
