// The marquee: its range from the window and content sizes, the wrap that brings the content back
// in from the other side, directions and clocks, re-measuring on resize, the font check and the
// guarded empty range.
#include <cmath>

#include "engine/ui/Text.h"
#include "framework/uikit/ContentScrollAnimation.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;
using Direction = ContentScrollAnimation::ScrollDirection;

// Drives a marquee through real frames and checks its movement range, its wrap and its position
// after known steps. MakeMarquee builds a window, a content rect and an inactive marquee object,
// fills in the fields and then activates it, so a test has to run a frame before it reads the
// configured values. The fixture remembers the content of the latest marquee, and the tests move
// or resize that rect and let later frames react to it. The static wrap function is checked
// directly with plain numbers.
class ContentScrollAnimationTest : public uikittest::UikitTest {
protected:
    // A window with a content inside it, configured when the marquee starts (next frame).
    ContentScrollAnimation* MakeMarquee(Vector2 window, Vector2 content, Direction direction = Direction::LeftToRight,
                                        float offset = 0) {
        Canvas* canvas = MakeCanvas();
        RectTransform* area = MakeRect("Window", canvas->transform(), {0, 0}, window);
        contentRect = MakeRect("Content", area, {0, 0}, content);
        // The object stays inactive until its fields are set, so the component cannot start with
        // an empty window or content.
        GameObject* go = MakeInactive("Marquee", canvas->transform());
        auto* marquee = go->AddComponent<ContentScrollAnimation>();
        marquee->showArea = area;
        marquee->content = contentRect;
        marquee->direction = direction;
        marquee->addtionOffset = offset;
        go->SetActive(true);
        return marquee;
    }
    // Content of the latest MakeMarquee call. Tests that loop over cases overwrite it each time,
    // so it has to be read before the next marquee is made.
    RectTransform* contentRect = nullptr;
};

// The half range is half the sum of window and content along the moving axis, plus the whole
// offset: (400 + 600) / 2 + 20 = 520, and vertically (300 + 500) / 2 + 5 = 405. At that distance a
// centred content has just left the window.
TEST_F(ContentScrollAnimationTest, RangeSpansWindowAndContentPlusOffsetOnTheMovingAxis) {
    struct Case {
        const char* name;
        Direction direction;
        Vector2 window, content;
        float offset;
        float half;
        bool horizontal;
        int sign;
    };
    const Case cases[] = {
        {"left to right", Direction::LeftToRight, {400, 50}, {600, 40}, 0, 500, true, 1},
        {"right to left with offset", Direction::RightToLeft, {400, 50}, {600, 40}, 20, 520, true, -1},
        {"bottom to top", Direction::BottomToTop, {100, 300}, {80, 500}, 0, 400, false, 1},
        {"top to bottom", Direction::TopToBottom, {100, 300}, {80, 500}, 5, 405, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentScrollAnimation* m = MakeMarquee(c.window, c.content, c.direction, c.offset);
        Frames(1);
        ASSERT_TRUE(m->readyToMove);
        EXPECT_FLOAT_EQ(m->moveRange.x, -c.half);
        EXPECT_FLOAT_EQ(m->moveRange.y, c.half);
        EXPECT_EQ(m->isHorizontal, c.horizontal);
        EXPECT_EQ(m->moveDirectonSign, c.sign);
        // The range is symmetric around zero, which fits a content pivoted at its centre. Setting
        // that pivot must not change the content's size.
        EXPECT_EQ(contentRect->pivot(), Vector2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(contentRect->rect().width, c.content.x);
        EXPECT_FLOAT_EQ(contentRect->rect().height, c.content.y);
    }
}

// The overshoot is kept, not dropped: 520 is 20 past the end and lands at -500 + 20 = -480.
// Several spans are removed at once, so 2600 loses three spans of 1000 and gives -400. A position
// exactly on the end stays there.
TEST_F(ContentScrollAnimationTest, WrapBringsThePositionBackInFromTheOtherSide) {
    struct Case {
        float position;
        Vector2 range;
        float wrapped;
    };
    const Case cases[] = {
        {520, {-500, 500}, -480},  {-520, {-500, 500}, 480}, {2600, {-500, 500}, -400},
        {500, {-500, 500}, 500},   {0, {-500, 500}, 0},      {-3100, {-500, 500}, -100},
        // No range to travel: left as it is, never a division by zero.
        {37, {0, 0}, 37},          {37, {10, -10}, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_FLOAT_EQ(ContentScrollAnimation::WrapIntoRange(c.position, c.range), c.wrapped);
    }
}

TEST_F(ContentScrollAnimationTest, MovesAtItsSpeedAndReentersAfterPassingTheEnd) {
    ContentScrollAnimation* m = MakeMarquee({400, 50}, {600, 40});
    Frames(1);
    // Placed close to the end so that the second step, not the first, crosses +500.
    contentRect->set_anchoredPosition(Vector2(450, 0));
    Frames(1);  // 300 x 0.125 = 37.5
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, 487.5f);
    Frames(1);  // 525 is past +500
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, -475.0f);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 0);
    (void)m;
}

TEST_F(ContentScrollAnimationTest, RealTimeMovesWhileFrozenGameTimeDoesNot) {
    Freeze();
    for (bool ignoreTimeScale : {true, false}) {
        SCOPED_TRACE(ignoreTimeScale);
        // Top to bottom moves towards negative y, so two frames of 37.5 units each give the
        // expected drop of 75.
        ContentScrollAnimation* m = MakeMarquee({100, 300}, {80, 500}, Direction::TopToBottom);
        m->ignoreTimeScale = ignoreTimeScale;
        Frames(1);
        // Read after the configuring frame, so the comparison covers just the two frames that
        // follow.
        const float before = contentRect->anchoredPosition().y;
        Frames(2);
        EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, ignoreTimeScale ? before - 75 : before);
    }
}

TEST_F(ContentScrollAnimationTest, ResizedContentIsMeasuredAgainOnTheNextFrame) {
    ContentScrollAnimation* m = MakeMarquee({400, 50}, {600, 40});
    Frames(1);
    EXPECT_FLOAT_EQ(m->moveRange.y, 500);
    // No explicit reconfiguration follows: the marquee has to notice the new width itself. The
    // half range grows from 500 to (400 + 800) / 2 = 600.
    contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800);
    Frames(1);
    EXPECT_FLOAT_EQ(m->moveRange.y, 600);
    EXPECT_FLOAT_EQ(m->contentSize.x, 800);
}

TEST_F(ContentScrollAnimationTest, HorizontalMarqueeKeepsTheFontWithinTheContentHeight) {
    struct Case {
        const char* name;
        Direction direction;
        float contentHeight;
        int fontSize;
        bool bestFit;
        int expected;
    };
    const Case cases[] = {
        {"lowered", Direction::LeftToRight, 40, 50, false, 35},
        {"small enough", Direction::LeftToRight, 40, 30, false, 30},
        {"best fit left alone", Direction::RightToLeft, 40, 50, true, 50},
        {"vertical left alone", Direction::BottomToTop, 40, 50, false, 50},
        // Not laid out yet: lowering to 0 would hide the text for good.
        {"no height yet", Direction::LeftToRight, 0, 50, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentScrollAnimation* m = MakeMarquee({400, 50}, {600, c.contentHeight}, c.direction);
        // The text is added before the first frame runs, so it is already there when the marquee
        // configures itself.
        auto* text = contentRect->gameObject()->AddComponent<Text>();
        text->set_fontSize(c.fontSize);
        text->set_resizeTextForBestFit(c.bestFit);
        Frames(1);
        EXPECT_EQ(text->fontSize(), c.expected);
        (void)m;
    }
}

TEST_F(ContentScrollAnimationTest, EmptyRangeOrMissingPartsLeaveTheContentWhereItIs) {
    ContentScrollAnimation* m = MakeMarquee({0, 0}, {0, 0});
    Frames(1);
    // Both sizes are zero, so the range is {0, 0}. An off-centre position shows that the content
    // is neither moved nor reset to the middle.
    contentRect->set_anchoredPosition(Vector2(12, 3));
    Frames(3);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, 12);
    EXPECT_FALSE(std::isnan(contentRect->anchoredPosition().x));

    // With zero sizes, half the sum plus -30 turns the range inside out, like the {10, -10} case
    // of the wrap test.
    m->addtionOffset = -30;  // an offset eating the whole range
    m->UpdateMoveConfig();
    Frames(2);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, 12);

    m->content = nullptr;
    m->UpdateMoveConfig();
    EXPECT_FALSE(m->readyToMove);
    // Nothing is left to measure here; the frames just have to run without touching the cleared
    // content.
    Frames(2);
}
