// Texts: the fonts in the catalogue, sizes and wrapping, best fit, rich text tags, exact UTF-8,
// and a missing font.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

class TextTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    Text* MakeText(const std::string& s, Vector2 size, int fontSize = 20) {
        auto* t = MakeRect("Text", canvas->transform(), {0, 0}, size)->gameObject()->AddComponent<Text>();
        t->set_fontSize(fontSize);
        t->set_text(s);
        return t;
    }
    // The drawn glyphs' extent in the text's local space.
    static Rect Extent(Text* t) {
        UIMesh mesh;
        t->BuildMesh(mesh);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& q : mesh.quads())
            for (auto& p : q.position) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, TheDejaVuFontsAreInTheCatalogue) {
    EXPECT_TRUE(Resources::Exists("Fonts/DejaVuSans", {".ttf"}));
    EXPECT_TRUE(Resources::Exists("Fonts/DejaVuSans-Bold", {".ttf"}));
    auto font = Resources::Load<Font>("Fonts/DejaVuSans");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->face());
    EXPECT_TRUE(font->boldFace());
    EXPECT_FALSE(font->isFallback());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(TextTest, PreferredSizesGrowWithTheTextAndTheFontSize) {
    Text* t = MakeText("Hello", {500, 100}, 20);
    float w20 = t->preferredWidth();
    t->set_fontSize(40);
    float w40 = t->preferredWidth();
    EXPECT_NEAR(w40, 2 * w20, 1.0f);
    t->set_text("WWWWW");
    float wide = t->preferredWidth();
    t->set_text("iiiii");
    EXPECT_LT(t->preferredWidth(), wide / 2);
    // One line is a little over the font size high (DejaVu's ascent plus descent: 1.164 em).
    t->set_fontSize(20);
    t->set_text("Hello");
    EXPECT_NEAR(t->preferredHeight(), 20 * 1.164f, 0.1f);
    t->set_text("Hello\nWorld");
    EXPECT_NEAR(t->preferredHeight(), 2 * 20 * 1.164f, 0.2f);
    t->set_lineSpacing(2);
    EXPECT_NEAR(t->preferredHeight(), 3 * 20 * 1.164f, 0.2f);
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndTruncatesBelowTheRectangle) {
    const std::string words = "one two three four five six seven eight nine ten";
    Text* t = MakeText(words, {120, 1000}, 20);
    int lines = t->lineCount();
    EXPECT_GE(lines, 4);
    // Every line fits the width.
    EXPECT_LE(Extent(t).width, 120.5f);
    // Unwrapped it is one line.
    t->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 1);
    t->set_horizontalOverflow(HorizontalWrapMode::Wrap);
    // Only whole lines that fit the height are drawn, unless the text may overflow.
    static_cast<RectTransform*>(t->transform())->set_sizeDelta(Vector2(120, 50));
    EXPECT_EQ(t->lineCount(), 2);
    t->set_verticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), lines);
    // A word longer than the line is cut, not dropped.
    t->set_text("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GE(t->lineCount(), 2);
    EXPECT_EQ(t->layout().quads.size(), 26u);
}

TEST_F(TextTest, BestFitShrinksTheTextUntilItFits) {
    const std::string words = "The quick brown fox jumps over the lazy dog";
    Text* t = MakeText(words, {200, 50}, 40);
    t->set_resizeTextForBestFit(true);
    t->set_resizeTextMinSize(10);
    t->set_resizeTextMaxSize(40);
    int used = t->fontSizeUsedForBestFit();
    EXPECT_LT(used, 40);
    EXPECT_GE(used, 10);
    EXPECT_LE(t->layout().height, 50.01f);
    // One size bigger would not fit.
    Text* bigger = MakeText(words, {200, 50}, used + 1);
    bigger->set_verticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_GT(bigger->layout().height, 50);
    // More room, larger text; no room at all, the minimum.
    static_cast<RectTransform*>(t->transform())->set_sizeDelta(Vector2(600, 200));
    EXPECT_GT(t->fontSizeUsedForBestFit(), used);
    static_cast<RectTransform*>(t->transform())->set_sizeDelta(Vector2(5, 5));
    EXPECT_EQ(t->fontSizeUsedForBestFit(), 10);
    // A best-fit range given backwards is read as its two ends.
    t->set_resizeTextMinSize(30);
    t->set_resizeTextMaxSize(12);
    EXPECT_EQ(t->fontSizeUsedForBestFit(), 12);
}

TEST_F(TextTest, RichTextTagsStyleTheTextAndAreNotDrawn) {
    Text* t = MakeText("<color=#ff0000>Red</color> and <b>bold</b>", {500, 100});
    const auto& l = t->layout();
    ASSERT_EQ(l.quads.size(), 10u);  // "Red", "and", "bold"
    EXPECT_EQ(l.quads[0].color[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(l.tagged[0], 1);
    EXPECT_EQ(l.tagged[3], 0);
    // Bold text uses the bold face: wider than the same word plain.
    Text* plain = MakeText("bold", {500, 100});
    Text* bold = MakeText("<b>bold</b>", {500, 100});
    EXPECT_GT(bold->preferredWidth(), plain->preferredWidth());
    // Unknown tags, and closing tags without an opening, stay as text.
    EXPECT_EQ(MakeText("<foo>x", {500, 100})->layout().quads.size(), 6u);
    EXPECT_EQ(MakeText("a</b>", {500, 100})->layout().quads.size(), 5u);
    EXPECT_EQ(MakeText("<color=nonsense>x</color>", {500, 100})->layout().quads.size(), 25u);
    // Without rich text everything is drawn.
    Text* raw = MakeText("<b>x</b>", {500, 100});
    raw->set_supportRichText(false);
    EXPECT_EQ(raw->layout().quads.size(), 8u);
    // <size> changes the size of its part.
    Text* sized = MakeText("a<size=60>a</size>", {500, 200}, 20);
    const auto& s = sized->layout();
    ASSERT_EQ(s.quads.size(), 2u);
    float h0 = s.quads[0].position[1].y - s.quads[0].position[0].y;
    float h1 = s.quads[1].position[1].y - s.quads[1].position[0].y;
    EXPECT_NEAR(h1 / h0, 3, 0.4f);
    // Colour changes keep the layout and recolour untagged glyphs only.
    t->set_color(Color(0, 0, 1, 1));
    UIMesh mesh;
    t->BuildMesh(mesh);
    EXPECT_EQ(mesh.quads()[0].color[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(mesh.quads()[3].color[0], Color32(0, 0, 255, 255));
}

TEST_F(TextTest, Utf8TextIsKeptExactlyAndDrawnByCodePoint) {
    const std::string s =
        "\xC3\x9Cn\xC3\xAF"
        "c\xC3\xB8"
        "d\xC3\xA9 \xE2\x9C\x93";  // "Ünïcødé ✓"
    Text* t = MakeText(s, {500, 100});
    EXPECT_EQ(t->text(), s);
    EXPECT_EQ(t->layout().quads.size(), 8u);
    EXPECT_EQ(t->layout().carets.size(), 10u);
    // Broken bytes draw a replacement glyph instead of stopping the text.
    Text* broken = MakeText(std::string("a\xFF"
                                        "b\xE2\x9C",
                                        5),
                            {500, 100});
    EXPECT_EQ(broken->layout().quads.size(), 4u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text* t = MakeText("Mid", {400, 200}, 30);
    Rect r = static_cast<RectTransform*>(t->transform())->rect();
    t->set_alignment(TextAnchor::UpperLeft);
    Rect upperLeft = Extent(t);
    EXPECT_NEAR(upperLeft.xMin(), r.xMin(), 4);
    EXPECT_NEAR(upperLeft.yMax(), r.yMax(), 12);
    t->set_alignment(TextAnchor::MiddleCenter);
    Rect mid = Extent(t);
    EXPECT_NEAR(mid.center().x, r.center().x, 2);
    EXPECT_NEAR(mid.center().y, r.center().y, 6);
    t->set_alignment(TextAnchor::LowerRight);
    Rect lowerRight = Extent(t);
    EXPECT_NEAR(lowerRight.xMax(), r.xMax(), 4);
    EXPECT_LT(lowerRight.yMin(), r.yMin() + 12);
    EXPECT_GE(lowerRight.yMin(), r.yMin() - 1);
}

TEST_F(TextTest, AMissingFontWarnsOnceAndFallsBack) {
    auto font = Resources::Load<Font>("Fonts/NoSuchFont");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->isFallback());
    EXPECT_EQ(log.Count("Font not found: Fonts/NoSuchFont (using Fonts/DejaVuSans)"), 1);
    Resources::Load<Font>("Fonts/NoSuchFont");
    Text* t = MakeText("still drawn", {500, 100});
    t->set_font(font);
    EXPECT_EQ(t->layout().quads.size(), 10u);
    EXPECT_EQ(log.CountContaining("NoSuchFont"), 1);
    // The fallback does not rename the default font.
    EXPECT_EQ(Font::Default()->path(), "Fonts/DejaVuSans");
}
