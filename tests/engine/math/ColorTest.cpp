// Colours: the engine's named values, byte conversion, HSV and HTML-style parsing.
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

namespace math_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

::testing::AssertionResult NearColor(const Color& a, const Color& b, float tolerance = 1e-4f) {
    // Each channel, alpha included, has to be within the tolerance by itself, so a large error in
    // one cannot be averaged away by the others.
    if (std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
        std::fabs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << ::testing::PrintToString(a) << " differs from " << ::testing::PrintToString(b);
    return failure;
}

// Pins the exact constants. Yellow is not pure (1, 1, 0): its green is 235/255, about 0.92, and
// its blue 4/255, about 0.016. A default Color is fully transparent, while the constructor with
// three arguments sets alpha to 1.
TEST(Color, NamedColoursAreTheEnginesOwn) {
    EXPECT_TRUE(Color::yellow().Equals(Color(1, 235 / 255.0f, 4 / 255.0f, 1)));
    EXPECT_TRUE(Color::gray().Equals(Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(Color::grey().Equals(Color::gray()));
    EXPECT_TRUE(Color::clear().Equals(Color(0, 0, 0, 0)));
    EXPECT_TRUE(Color::magenta().Equals(Color(1, 0, 1, 1)));
    EXPECT_TRUE(Color().Equals(Color::clear()));
    EXPECT_EQ(Color(1, 0.5f, 0.25f).a, 1.0f);
}

// Channels are clamped to 0..1 before scaling: 2 becomes 255 and -1 becomes 0. Then 0.2 * 255 =
// 51, and 0.5 * 255 = 127.5 goes to the even neighbour 128.
TEST(Color, ToBytesClampsAndRoundsHalfToEven) {
    Color32 c = Color(2, -1, 0.2f, 0.5f);
    EXPECT_EQ(c, Color32(255, 0, 51, 128));
    Color back = Color32(255, 0, 51, 128);
    // The way back divides by 255, so the alpha that started as 0.5 returns as 128/255, about
    // 0.502.
    EXPECT_TRUE(NearColor(back, Color(1, 0, 0.2f, 128 / 255.0f), 1e-6f));
    // Every byte value must survive the trip to float and back, or colours would drift each time
    // they are converted.
    for (int v = 0; v <= 255; ++v) {
        auto b = static_cast<uint8_t>(v);
        Color32 roundTrip = Color(Color32(b, b, b, b));
        ASSERT_EQ(roundTrip, Color32(b, b, b, b)) << v;
    }
}

// Lerp clamps t, so 4 acts as 1 and gives white. LerpUnclamped extrapolates: 0 + 0.5 * 2 = 1 in
// the colour channels, while alpha stays 1 because both ends have 1. The operators work channel by
// channel and include alpha.
TEST(Color, LerpAndOperators) {
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 4).Equals(Color::white()));
    EXPECT_TRUE(NearColor(Color::LerpUnclamped(Color::black(), Color(0.5f, 0.5f, 0.5f, 1), 2), Color::white()));
    EXPECT_TRUE(NearColor(Color(1, 0.5f, 0.5f, 1) * Color(0.5f, 1, 0, 0.5f), Color(0.5f, 0.5f, 0, 0.5f)));
    EXPECT_TRUE(NearColor(Color::white() * 0.5f + Color(0.1f, 0, 0, 0), Color(0.6f, 0.5f, 0.5f, 0.5f)));
    // The equality operator is tolerant: a difference of about 1e-6 still counts as equal.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1) == Color(0.500001f, 0.5f, 0.5f, 1));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
    // Alpha is 1 here and would be the largest value, so the result 0.9 shows that only r, g and b
    // are considered.
    EXPECT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
    // The halfway value 127.5 is cut to 127 here, unlike the conversion from Color, which rounds
    // it to 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
    // 200 * 2 = 400 saturates at 255 instead of wrapping round to 144.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 200, 200, 200), 2), Color32(255, 255, 255, 255));
}

TEST(Color, HsvOfKnownColours) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of the full circle, not degrees: 30 degrees is 1/12 and 330 is 11/12. For
    // (0.2, 0.4, 0.4), v is the largest channel, 0.4, and s is (0.4 - 0.2) / 0.4 = 0.5. Greys and
    // black have no hue, and report 0.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},          {Color::green(), 1 / 3.0f, 1, 1},   {Color::blue(), 2 / 3.0f, 1, 1},
        {Color(1, 0.5f, 0), 1 / 12.0f, 1, 1}, {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f}, {Color::black(), 0, 0, 0},
        {Color(1, 0, 0.5f), 11 / 12.0f, 1, 1}, {Color(0.2f, 0.4f, 0.4f), 0.5f, 0.5f, 0.4f},
    };
    for (const auto& c : cases) {
        // The start values lie outside every expected result, so an output that RGBToHSV failed to
        // write would be caught.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        EXPECT_TRUE(NearColor(Color::HSVToRGB(h, s, v), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1))) << c.rgb;
    }
}

// Hue 1 wraps to 0, red, and -1/3 wraps to 2/3, blue. A value of 2 is kept by default and is cut
// to 1 when the last argument is false. With saturation 0 the hue has no effect, and the result is
// a grey of the given value.
TEST(Color, HsvToRgbWrapsHueAndClampsWithoutHdr) {
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1, 1), Color::red()));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(-1 / 3.0f, 1, 1), Color::blue()));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0.5f, 1, 2), Color(0, 2, 2, 1)));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0.5f, 1, 2, false), Color(0, 1, 1, 1)));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0.3f, 0, 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));
}

TEST(Color, ParsesHtmlColours) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit, so the 8 in "#0f08" becomes 0x88 = 136. Without an alpha
    // part, alpha is 255. Names ignore case and have their own values: "Yellow" is pure (255, 255,
    // 0), unlike Color::yellow(), and "green" is 128, not 255.
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}},     {"#ff000080", {255, 0, 0, 128}}, {"#F00", {255, 0, 0, 255}},
        {"#0f08", {0, 255, 0, 136}},       {"#12AbEf", {0x12, 0xAB, 0xEF, 255}}, {"red", {255, 0, 0, 255}},
        {"Yellow", {255, 255, 0, 255}},    {"darkblue", {0, 0, 0xA0, 255}}, {"lightblue", {0xAD, 0xD8, 0xE6, 255}},
        {"GREY", {128, 128, 128, 255}},    {"green", {0, 128, 0, 255}},     {"orange", {255, 165, 0, 255}},
    };
    for (const auto& c : cases) {
        Color parsed = Color::clear();
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.expected) << c.text;
    }
}

TEST(Color, RejectsMalformedHtmlColoursAndLeavesTheColourAlone) {
    // The whole text must match: no spaces around it, no missing '#', no wrong digit count (5, 7
    // and 10 are tried), and no name that merely starts with a known one, such as "reddish".
    const char* bad[] = {"", "#", "#12345", "#1234567", "FF0000", "#GG0000", " #FF0000", "#FF0000 ", "#FF00000000",
                         "reddish", "0x00FF00"};
    for (const char* text : bad) {
        // Magenta marks the output, so a parser that wrote part of a result before failing would
        // show up.
        Color c = Color::magenta();
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, c)) << '"' << text << '"';
        EXPECT_TRUE(c.Equals(Color::magenta())) << text;
    }
}

// Digits are upper case and carry no '#'. In the second case 127.5 rounds to 128 = 80 hex, and
// 0.25 * 255 = 63.75 rounds to 64 = 40 hex.
TEST(Color, WritesHtmlStrings) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::red()), "FF0000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.25f)), "FF800040");
    Color back;
    // The writer leaves out the '#' that the parser insists on, so it is added here.
    std::string html = "#" + ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f));
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(html, back));
    // Rounding to a byte can shift a channel by at most half a step of 1/255, which is 1/510.
    EXPECT_TRUE(NearColor(back, Color(0.2f, 0.4f, 0.6f, 0.8f), 1 / 510.0f));
}

}  // namespace
}  // namespace math_test
