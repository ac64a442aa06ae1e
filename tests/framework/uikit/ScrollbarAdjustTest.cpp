// The scrollbar with a drawn handle: its copies, the handle following the value, a press or drag
// anywhere on the enlarged area moving the handle and the value, and the guarded full-size handle.
#include <cmath>

#include "engine/ui/Scrollbar.h"
#include "framework/uikit/ScrollbarAdjust.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;
using ui::PointerInput;

// Builds a scrollbar of known size around the screen centre, presses or drags it with simulated
// pointer input and compares the value and the drawn handle with numbers worked out by hand.
// MakeBar runs the frame in which the component sets itself up, and it refills the shared fields,
// so a loop destroys the old bar before it builds the next. One relation serves both ways: offset
// = (value - 0.5) x (1 - size) x length, and a press goes through it backwards.
class ScrollbarAdjustTest : public uikittest::UikitTest {
protected:
    // A bar in the middle of the screen (centre 640, 360) with a sliding area and a handle.
    ScrollbarAdjust* MakeBar(Scrollbar::Direction direction, Vector2 size, float handleSize = 0.25f,
                             float expand = 1) {
        Canvas* canvas = MakeCanvas();
        barRect = MakeRect("Scrollbar", canvas->transform(), {0, 0}, size);
        RectTransform* area = RectTransform::Create("Sliding Area", barRect);
        // Stretched over the whole bar, so the two have the same length and 300 holds for either.
        area->SetLayoutValues(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
        handle = RectTransform::Create("Handle", area);
        handleImage = handle->gameObject()->AddComponent<Image>();
        bar = barRect->gameObject()->AddComponent<Scrollbar>();
        bar->set_handleRect(handle);
        bar->set_direction(direction);
        bar->set_size(handleSize);
        auto* adjust = barRect->gameObject()->AddComponent<ScrollbarAdjust>();
        adjust->expandScrollBarAreaValue = expand;
        Frames(1);
        return adjust;
    }
    void Tap(Vector2 p) {
        PointerInput::Tap(p);
        Frames(2);  // delivered, then the handle follows the value
    }
    RectTransform* barRect = nullptr;
    RectTransform* handle = nullptr;
    Image* handleImage = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollbarAdjustTest, StartHidesTheRealHandleAndMakesTheTouchAreaAndTheDrawnHandle) {
    ScrollbarAdjust* adjust = MakeBar(Scrollbar::Direction::LeftToRight, {300, 20}, 0.25f, 3);
    EXPECT_EQ(adjust->scrollbar.get(), bar);
    EXPECT_EQ(adjust->handle.get(), handle);
    EXPECT_EQ(adjust->scrollBarRect.get(), barRect);
    EXPECT_FALSE(handleImage->enabled());

    RectTransform* area = adjust->expandArea.get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->gameObject()->name(), "ExpandScrollArea");
    EXPECT_EQ(area->parent(), handle->parent());
    auto* areaImage = area->GetComponent<Image>();
    ASSERT_NE(areaImage, nullptr);
    // Enabled but with alpha 0: the image cannot be seen, yet it still catches the pointer.
    EXPECT_TRUE(areaImage->enabled());
    EXPECT_EQ(areaImage->color().a, 0.0f);
    // Only the thickness is multiplied, 20 x 3 = 60; the length stays 300.
    EXPECT_EQ(area->rect().size(), Vector2(300, 60));

    RectTransform* drawn = adjust->targetCloneHandle.get();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->parent(), handle->parent());
    EXPECT_TRUE(drawn->GetComponent<Image>()->enabled());
    EXPECT_EQ(bar->targetGraphic(), drawn->GetComponent<Image>());
    EXPECT_EQ(drawn->rect().size(), Vector2(75, 20));
    EXPECT_EQ(drawn->pivot(), Vector2(0.5f, 0.5f));
}

TEST_F(ScrollbarAdjustTest, DrawnHandleFollowsTheValueWhileNoFingerIsDown) {
    struct Case {
        Scrollbar::Direction direction;
        float value;
        float offset;
    };
    // Offset = (value - 0.5) x (1 - size) x 300, mirrored for right to left.
    for (Case c : {Case{Scrollbar::Direction::LeftToRight, 0.25f, -56.25f},
                   Case{Scrollbar::Direction::LeftToRight, 1, 112.5f},
                   Case{Scrollbar::Direction::RightToLeft, 1, -112.5f}}) {
        ScrollbarAdjust* adjust = MakeBar(c.direction, {300, 20});
        bar->set_value(c.value);
        Frames(1);
        EXPECT_NEAR(adjust->targetCloneHandle->anchoredPosition().x, c.offset, 1e-3f);
        EXPECT_EQ(adjust->targetCloneHandle->anchoredPosition().y, 0.0f);
        // Destroying the root takes the canvas along, and the frame after it lets that finish
        // before the next bar is built in the same place.
        Destroy(barRect->root()->gameObject());
        Frames(1);
    }
}

TEST_F(ScrollbarAdjustTest, APressAnywhereOnTheBarMovesHandleAndValueThere) {
    struct Case {
        const char* name;
        Scrollbar::Direction direction;
        Vector2 size;
        Vector2 press;
        float value;
    };
    // The handle's centre goes to the press but stays within (1 - 0.25) / 2 x 300 = 112.5 of the
    // middle. So 789, which is 149 to the right, counts as 112.5 and gives 1, while 56.25 gives
    // 56.25 / 300 / 0.75 + 0.5 = 0.75. The reversed directions mirror the result.
    const Case cases[] = {
        {"far right", Scrollbar::Direction::LeftToRight, {300, 20}, {789, 360}, 1},
        {"centre", Scrollbar::Direction::LeftToRight, {300, 20}, {640, 360}, 0.5f},
        {"far left", Scrollbar::Direction::LeftToRight, {300, 20}, {491, 360}, 0},
        {"quarter", Scrollbar::Direction::LeftToRight, {300, 20}, {640 + 56.25f, 360}, 0.75f},
        {"right to left, far right", Scrollbar::Direction::RightToLeft, {300, 20}, {789, 360}, 0},
        {"bottom to top, top", Scrollbar::Direction::BottomToTop, {20, 300}, {640, 509}, 1},
        {"top to bottom, top", Scrollbar::Direction::TopToBottom, {20, 300}, {640, 509}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollbarAdjust* adjust = MakeBar(c.direction, c.size);
        // No row expects 0.3, so a press without effect fails.
        bar->set_value(0.3f);
        Frames(1);
        Tap(c.press);
        EXPECT_NEAR(bar->value(), c.value, 1e-4f);
        EXPECT_FALSE(adjust->drag);
        Destroy(barRect->root()->gameObject());
        Frames(1);
    }
}

TEST_F(ScrollbarAdjustTest, TheEnlargedAreaCatchesPressesBesideTheBar) {
    MakeBar(Scrollbar::Direction::LeftToRight, {300, 20}, 0.25f, 3);
    bar->set_value(0.5f);
    // The bar reaches 10 above its middle and the area 30, so a press at 25 hits only the area.
    Tap({789, 360 + 25});  // above the bar, inside the area three bars thick
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
}

TEST_F(ScrollbarAdjustTest, WhileDraggingTheValueFollowsTheHandle) {
    ScrollbarAdjust* adjust = MakeBar(Scrollbar::Direction::LeftToRight, {300, 20});
    PointerInput::Down(0, {640, 360});
    Frames(2);
    EXPECT_TRUE(adjust->drag);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    PointerInput::Move(0, {700, 360});
    Frames(2);
    EXPECT_NEAR(adjust->targetCloneHandle->anchoredPosition().x, 60, 1e-3f);
    // The offset is divided by the free share of the bar as well as by its length: 60 / 300 = 0.2,
    // 0.2 / 0.75 = 0.2667, and 0.5 more gives 0.7667.
    EXPECT_NEAR(bar->value(), 60.0f / 300 / 0.75f + 0.5f, 1e-4f);
    PointerInput::Move(0, {1200, 360});  // past the end: the handle stops at the end
    Frames(2);
    EXPECT_NEAR(adjust->targetCloneHandle->anchoredPosition().x, 112.5f, 1e-3f);
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    // Move and release are sent with no frame between them, so the last position still has to
    // count although the drag ends with it.
    PointerInput::Move(0, {600, 360});
    PointerInput::Up(0, {600, 360});
    Frames(2);
    EXPECT_FALSE(adjust->drag);
    EXPECT_NEAR(bar->value(), -40.0f / 300 / 0.75f + 0.5f, 1e-4f);
    // With the finger up the handle is placed from the value again and comes back to the same
    // spot: (0.3222 - 0.5) x 0.75 x 300 = -40.
    EXPECT_NEAR(adjust->targetCloneHandle->anchoredPosition().x, -40, 1e-3f);
}

TEST_F(ScrollbarAdjustTest, AHandleFillingTheBarLeavesTheValueAlone) {
    // With a size of 1 the free share 1 - size is 0, and turning an offset into a value would
    // divide by it; the value is kept instead.
    ScrollbarAdjust* adjust = MakeBar(Scrollbar::Direction::LeftToRight, {300, 20}, 1);
    bar->set_value(0.3f);
    const float before = bar->value();
    Tap({789, 360});
    EXPECT_FALSE(std::isnan(bar->value()));
    EXPECT_FLOAT_EQ(bar->value(), before);
    EXPECT_EQ(adjust->targetCloneHandle->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(adjust->OffsetValue(50, 300), before);
}

TEST_F(ScrollbarAdjustTest, OffsetArithmeticAndABarOfNoLength) {
    ScrollbarAdjust* adjust = MakeBar(Scrollbar::Direction::LeftToRight, {300, 20});
    bar->set_value(0.75f);
    // The offset as a share of the bar, (0.75 - 0.5) x (1 - 0.25). Its maximum is 0.75 / 2 =
    // 0.375, which is 112.5 on a length of 300.
    EXPECT_FLOAT_EQ(adjust->OffsetPercent(), 0.25f * 0.75f);
    EXPECT_FLOAT_EQ(adjust->MaxOffsetValue(), 0.375f);
    EXPECT_FLOAT_EQ(adjust->OffsetValue(112.5f, 300), 1);
    EXPECT_FLOAT_EQ(adjust->OffsetValue(10, 0), 0.75f);  // no length: the value stays

    barRect->set_sizeDelta(Vector2(0, 20));
    Tap({640, 360});
    EXPECT_FALSE(std::isnan(bar->value()));
}

TEST_F(ScrollbarAdjustTest, MissingPartsDisableIt) {
    ScrollbarAdjust* adjust = MakeBar(Scrollbar::Direction::LeftToRight, {300, 20});
    EXPECT_TRUE(adjust->enabled());
    // The scrollbar goes at once, so the next frame meets a component that started normally and
    // then lost it.
    DestroyImmediate(bar);
    Frames(1);
    EXPECT_FALSE(adjust->enabled());

    // Without a handle nothing is copied, and the first frame disables it.
    RectTransform* lone = MakeRect("Lone", MakeCanvas()->transform(), {0, 0}, {300, 20});
    auto* noHandle = lone->gameObject()->AddComponent<ScrollbarAdjust>();
    Frames(2);
    EXPECT_EQ(noHandle->targetCloneHandle.get(), nullptr);
    EXPECT_FALSE(noHandle->enabled());
}
