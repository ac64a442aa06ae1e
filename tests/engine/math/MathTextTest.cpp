// Text of math values as the engine prints them: seven significant digits, halves away from
// zero, no "-0.0"; default decimals per type; fmt with "{}" and "{:F2}".
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/MathText.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace math_test {
namespace {

using namespace engine;

TEST(MathText, FixedDecimalsRoundLikeTheOriginal) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // The value is first cut to seven significant digits and only then rounded to the decimals. As
    // a float, 0.45 is slightly below 0.45, so rounding it directly would give "0.4"; seven digits
    // restore 0.4500000, which then goes up to "0.5". The same step turns 123456789 into
    // 123456800. A result that rounds to zero loses its minus sign.
    const Case cases[] = {
        {1, 1, "1.0"},          {0.45f, 1, "0.5"},     {0.05f, 1, "0.1"},      {-0.04f, 1, "0.0"},
        {-0.0f, 1, "0.0"},      {1.25f, 1, "1.3"},     {-1.25f, 1, "-1.3"},    {99.95f, 1, "100.0"},
        {9.96f, 1, "10.0"},     {0.5f, 0, "1"},        {2.5f, 0, "3"},         {123456789.0f, 1, "123456800.0"},
        {0.000123f, 3, "0.000"}, {0.0005f, 3, "0.001"}, {1e-10f, 2, "0.00"},    {-3.14159f, 2, "-3.14"},
        {1.0f / 3, 5, "0.33333"}, {1e20f, 0, "100000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(MathText::Fixed(c.value, c.decimals), c.text) << c.value;
    // Values that are not finite become words, and the number of decimals does not matter.
    EXPECT_EQ(MathText::Fixed(std::numeric_limits<float>::quiet_NaN(), 1), "NaN");
    EXPECT_EQ(MathText::Fixed(-std::numeric_limits<float>::infinity(), 1), "-Infinity");
}

// Defaults differ by type: one decimal for vectors and quaternions, two for Rect, three for Color,
// five for matrices, and plain integers for Color32.
TEST(MathText, EachTypeHasItsDefaultText) {
    EXPECT_EQ(Vector2(1, 2).ToString(), "(1.0, 2.0)");
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(Vector3(0.25f, -0.01f, 1234.56f).ToString(), "(0.3, 0.0, 1234.6)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(Quaternion::identity().ToString(), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(Color::red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color32(255, 0, 10, 255).ToString(), "RGBA(255, 0, 10, 255)");
    EXPECT_EQ(Rect(1, 2, 3, 4.5f).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.50)");
    // The first row only: four numbers of 7 characters, three tabs and a newline make 32.
    EXPECT_EQ(Matrix4x4::identity().ToString().substr(0, 32), "1.00000\t0.00000\t0.00000\t0.00000\n");
}

TEST(MathText, FormatStringsAskForDecimals) {
    EXPECT_EQ(Vector3(1, 2, 3).ToString("F2"), "(1.00, 2.00, 3.00)");
    // "F" without a digit means two decimals, whereas an unknown format falls back to the type's
    // default of one.
    EXPECT_EQ(Vector3(1, 2, 3).ToString("F"), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Vector3(1, 2, 3).ToString("nonsense"), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(fmt::format("{}", Vector3(1, 2, 3)), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(fmt::format("{:F3}", Vector2(0.5f, 1)), "(0.500, 1.000)");
    // F0 applies to each component: 1.5 gives 2, 2.5 gives 3 (away from zero, not to even), and
    // -0.4 gives 0 without a sign. The numbered fields allow arguments out of order.
    EXPECT_EQ(fmt::format("{1} at {0:F0}", Vector3(1.5f, 2.5f, -0.4f), "car"), "car at (2, 3, 0)");
    // A 90 degree turn about y has y = sin(45) and w = cos(45), both about 0.707.
    EXPECT_EQ(fmt::format("{}", Quaternion::Euler(0, 90, 0)), "(0.0, 0.7, 0.0, 0.7)");
    EXPECT_EQ(fmt::format("{:F1}", Color::white()), "RGBA(1.0, 1.0, 1.0, 1.0)");
    EXPECT_EQ(fmt::format("{}", Rect(0, 0, 1, 1)), "(x:0.00, y:0.00, width:1.00, height:1.00)");
}

// Streaming must agree with ToString, rounding included: 0.25 prints as 0.3. The test printer is
// the exception, because a rounded failure message could show two different values as the same
// text.
TEST(MathText, StreamsPrintTheSameText) {
    std::ostringstream out;
    out << Vector3(1, 2, 3) << ' ' << Quaternion::identity() << ' ' << Vector2(0.25f, 0);
    EXPECT_EQ(out.str(), "(1.0, 2.0, 3.0) (0.0, 0.0, 0.0, 1.0) (0.3, 0.0)");
    // Test failures show full precision instead.
    EXPECT_EQ(::testing::PrintToString(Vector3(0.25f, 1, -2)), "(0.25, 1, -2)");
}

}  // namespace
}  // namespace math_test
