// The picture side of captures: the fitted size in float arithmetic, the bilinear resampling,
// the logo stamp and the two codecs.
#include <gtest/gtest.h>

#include <utility>

#include "engine/render/Texture.h"
#include "tests/tools/screenshot/ScreenshotFixture.h"
#include "tools/screenshot/TextureUtility.h"

using namespace engine;
using namespace MobileScreenshot;

// Checks the picture functions on small textures made in memory, with no manager or scene. Sizes
// are fitted first, then pixels are resampled, stamped with a logo and encoded, and each test
// covers one of these steps by itself. Expected values are worked out by hand, except where
// resampling is compared with the texture's own bilinear sample. Pixel rows count from the bottom,
// so y = 0 is the lowest row in every check.
TEST(ScreenshotPictureTest, FittedSizeFollowsTheFloatStepsOfTheLargerSide) {
    struct Case {
        int screenW, screenH, fitW, fitH;
    };
    // The scale goes down to a step of 0.05, then both sides go down to a multiple of 8. For 2220
    // x 1080, 1920 / 2220 is about 0.865 and becomes 0.85; that gives 1887 x 918, cut to 1880 x
    // 912. In the upright case the height is the larger side and is the one fitted to 1920.
    const Case cases[] = {
        {2400, 1080, 1920, 864}, {2340, 1080, 1872, 864}, {2220, 1080, 1880, 912},  {2560, 1440, 1920, 1080},
        {1366, 768, 1360, 768},  {1080, 2400, 864, 1920},
        // 0.6 / 0.05 is 12 in floats; in doubles it would truncate to 11 and give 1760 x 792.
        {3200, 1440, 1920, 864},
        // Smaller than the target: kept, cut to multiples of 8 only.
        {1280, 720, 1280, 720},
    };
    for (const Case& c : cases) {
        const Vector2 fit = TextureUtility::FitSize(c.screenW, c.screenH, Vector2(1920, 1080));
        EXPECT_EQ(fit.x, c.fitW) << c.screenW << " x " << c.screenH;
        EXPECT_EQ(fit.y, c.fitH) << c.screenW << " x " << c.screenH;
    }
}

TEST(ScreenshotPictureTest, BilinearSampleHasNoHalfPixelOffset) {
    // The sample position is u times the width, with no half pixel taken off. On two pixels, u =
    // 0.25 lands at 0.5, midway between them, and u = 0.9 lands at 1.8, beyond pixel 1.
    Texture t(2, 1);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    EXPECT_NEAR(t.GetPixelBilinear(0, 0).r, 0, 1e-6) << "u = 0 is the first pixel itself";
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0).r, 0.5f, 1e-6) << "half-way between the two centres";
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0).r, 1, 1e-6);
    EXPECT_NEAR(t.GetPixelBilinear(0.9f, 0).r, 1, 1e-6) << "clamped past the last pixel";

    // Resampling a 4-pixel ramp to 2 pixels takes pixels 0 and 2 exactly.
    Texture ramp(4, 1);
    for (int x = 0; x < 4; ++x) ramp.SetPixel(x, 0, Color(x / 3.0f, 0, 0, 1));
    // Target pixel x samples at x / 2 of the width: pixel 1 gives u = 0.5, which is 2 on the
    // four-pixel ramp. It falls exactly on a source pixel, so no blending takes place and the
    // bytes can be compared for equality.
    auto half = TextureUtility::ScaleTexture(ramp, 2, 1);
    ASSERT_EQ(half->width(), 2);
    EXPECT_EQ(half->GetPixel32(0, 0).r, ramp.GetPixel32(0, 0).r);
    EXPECT_EQ(half->GetPixel32(1, 0).r, ramp.GetPixel32(2, 0).r);
}

TEST(ScreenshotPictureTest, ResamplingEqualsTheBilinearSampleOfEveryPixel) {
    // A busy source, shrunk, kept and enlarged: every pixel is the sample at (x / w, y / h).
    Texture source(37, 23);
    // The factors 7 and 5 share no divisor with 37 and 23, so red and green take every step of
    // their range in a scattered order. Neighbours differ strongly, which makes a sample taken one
    // pixel off show up. Alpha varies too.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            source.SetPixel(x, y, Color((x * 7 % 37) / 36.0f, (y * 5 % 23) / 22.0f, ((x + y) % 9) / 8.0f, (x % 3) / 2.0f));
    // The two modes differ at the far edges: clamping repeats the last pixel, while repeating
    // blends it with the first. The 80 x 51 size reaches those edges, as the last samples fall
    // between the last pixel and the end.
    for (TextureWrapMode mode : {TextureWrapMode::Clamp, TextureWrapMode::Repeat})
        for (auto [w, h] : {std::pair{16, 9}, std::pair{37, 23}, std::pair{80, 51}, std::pair{1, 1}}) {
            source.wrapMode = mode;
            auto scaled = TextureUtility::ScaleTexture(source, w, h);
            ASSERT_EQ(scaled->width(), w);
            ASSERT_EQ(scaled->height(), h);
            // Differences are counted and checked once per size, as a check per pixel could print
            // thousands of lines.
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The coordinates are divided as floats and the match must be exact, so
                    // ScaleTexture has to reach the same rounding as the texture's own sampling.
                    const Color32 want = static_cast<Color32>(
                        source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h)));
                    if (!(scaled->GetPixel32(x, y) == want)) ++differing;
                }
            EXPECT_EQ(differing, 0) << w << " x " << h << (mode == TextureWrapMode::Repeat ? " repeat" : " clamp");
        }
}

TEST(ScreenshotPictureTest, LogoStampCoversItsCornerAndMixesByItsAlpha) {
    auto picture = Texture::Solid(1880, 912, Color(0, 0, 0, 1));
    auto logo = Texture::Solid(200, 100, Color(1, 1, 1, 1));
    // Anchor 8 is the lower right corner. A logo 200 wide on a picture 1880 wide covers columns
    // 1680 to 1879 and rows 0 to 99; the four probes stand just inside and just outside those
    // limits.
    auto out = TextureUtility::CombineTexture(picture, logo.get(), 8, 1);
    ASSERT_NE(out, picture) << "a new picture";
    EXPECT_EQ(out->GetPixel32(1680, 0).r, 255);
    EXPECT_EQ(out->GetPixel32(1879, 99).r, 255);
    EXPECT_EQ(out->GetPixel32(1679, 0).r, 0) << "left of the logo";
    EXPECT_EQ(out->GetPixel32(1680, 100).r, 0) << "above the logo";
    EXPECT_EQ(picture->GetPixel32(1700, 50).r, 0) << "the source is left alone";

    struct Case {
        const char* why;
        int anchor;
        Color logoPixel;
        float strength;
        Color sourcePixel;
        Color32 expected;
        int probeX, probeY;
    };
    // The probe must lie under the stamp for its anchor. In the centre the stamp starts at (1880 -
    // 200) / 2 = 840 and (912 - 100) / 2 = 406, so that probe is its first pixel; upper left is
    // probed in the top row, 911.
    const Case cases[] = {
        {"half strength on an opaque pixel mixes evenly", 8, Color(1, 1, 1, 1), 0.5f, Color(0, 0, 0, 1),
         Color32(128, 128, 128, 255), 1700, 50},
        {"a transparent logo pixel leaves the picture", 8, Color(1, 1, 1, 0), 1, Color(0.2f, 0.4f, 0.6f, 1),
         static_cast<Color32>(Color(0.2f, 0.4f, 0.6f, 1)), 1700, 50},
        {"the result keeps the picture's alpha", 8, Color(1, 0, 0, 1), 1, Color(0, 0, 0, 0.25f),
         static_cast<Color32>(Color(1, 0, 0, 0.25f)), 1700, 50},
        {"anchors above 8 act as 8", 12, Color(1, 1, 1, 1), 1, Color(0, 0, 0, 1), Color32(255, 255, 255, 255), 1879, 0},
        {"upper left", 0, Color(1, 1, 1, 1), 1, Color(0, 0, 0, 1), Color32(255, 255, 255, 255), 0, 911},
        {"middle centre", 4, Color(1, 1, 1, 1), 1, Color(0, 0, 0, 1), Color32(255, 255, 255, 255), 840, 406},
    };
    for (const Case& c : cases) {
        auto source = Texture::Solid(1880, 912, c.sourcePixel);
        auto stamp = Texture::Solid(200, 100, c.logoPixel);
        auto mixed = TextureUtility::CombineTexture(source, stamp.get(), c.anchor, c.strength);
        const Color32 got = mixed->GetPixel32(c.probeX, c.probeY);
        // A tolerance of 1 leaves room for rounding: half of 255 is 127.5, which may end as 127 or
        // 128.
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.why;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.why;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.why;
        EXPECT_NEAR(got.a, c.expected.a, 1) << c.why;
    }
    EXPECT_EQ(TextureUtility::CombineTexture(picture, nullptr, 8, 1), picture) << "no logo: the source itself";
}

TEST(ScreenshotPictureTest, LogoLargerThanThePictureIsClippedToIt) {
    auto picture = Texture::Solid(40, 20, Color(0, 0, 0, 1));
    auto logo = Texture::Solid(64, 64, Color(1, 1, 1, 1));
    // At every anchor the logo reaches past some edge. Centred, it starts at (40 - 64) / 2 = -12
    // across, so the part before column 0 has to be skipped as well as the part after column 39.
    // Two opposite corners in white show that the picture is still covered.
    for (int anchor = 0; anchor <= 8; ++anchor) {
        auto out = TextureUtility::CombineTexture(picture, logo.get(), anchor, 1);
        ASSERT_EQ(out->GetPixels32().size(), picture->GetPixels32().size());
        EXPECT_EQ(out->GetPixel32(0, 0).r, 255) << "anchor " << anchor;
        EXPECT_EQ(out->GetPixel32(39, 19).r, 255) << "anchor " << anchor;
    }
}

TEST(ScreenshotPictureTest, JpegAndPngEncodingsDecodeBackToThePicture) {
    auto picture = Texture::Solid(64, 32, Color(0.8f, 0.2f, 0.1f, 1));
    const auto jpg = picture->EncodeToJPG(100);
    ASSERT_GE(jpg.size(), 4u);
    // FF D8 is the marker every JPEG file starts with.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto back = Texture::Decode(jpg, "jpg");
    // A placeholder would be a picture too, so this is ruled out before the size and colour are
    // trusted.
    ASSERT_FALSE(back->isPlaceholder);
    EXPECT_EQ(back->width(), 64);
    EXPECT_EQ(back->height(), 32);
    // 0.8 of 255 is 204. JPEG loses a little even at quality 100, so an exact match cannot be
    // asked for.
    EXPECT_NEAR(back->GetPixel32(10, 10).r, 204, 3) << "quality 100 stays close";
    const auto png = picture->EncodeToPNG();
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[0], 0x89);
    EXPECT_EQ(png[1], 'P');
    // A picture without pixels gives no bytes at all, not a file with only a header.
    EXPECT_TRUE(Texture(0, 0).EncodeToJPG(100).empty());
}
