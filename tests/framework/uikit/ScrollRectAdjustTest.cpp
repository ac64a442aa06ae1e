// Scroll view helpers: position ranges, pull-to-load-more timing, the auto-hidden scrollbar,
// content sizes for lists and grids, normalised positions, and the guarded zero and empty cases.
#include <cmath>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/uikit/ScrollRectAdjust.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;

// Checks the scroll view helpers in two ways: the static functions get plain numbers and are
// judged by what they return, while the component is driven frame by frame on a view built here.
// MakeList fills the shared fields, so it has to run before a test touches content or scroll. From
// then on the test moves the content itself, lets frames pass and reads the component's state and
// the request count. Rendered frames are the clock: four of them make 0.5 s.
class ScrollRectAdjustTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        canvas = MakeCanvas();
    }
    // A vertical scroll view 800 high whose content (1200 high by default) hangs from the top;
    // unrestricted, so the content stays wherever a test puts it.
    ScrollRectAdjust* MakeList(float contentHeight = 1200) {
        RectTransform* view = MakeRect("List", canvas->transform(), {0, 0}, {400, 800});
        content = RectTransform::Create("Content", view);
        // With the pivot and both anchors at the top edge, the anchored y is the distance
        // scrolled: 0 shows the start of the content and 1200 - 800 = 400 its end.
        content->set_pivot(Vector2(0.5f, 1));
        content->SetLayoutValues(Vector2(0, 1), Vector2(1, 1), Vector2(0, contentHeight), Vector2(0, 0));
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->set_content(content);
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        // Without inertia no leftover speed moves the content between two frames of a test.
        scroll->inertia = false;
        auto* adjust = view->gameObject()->AddComponent<ScrollRectAdjust>();
        adjust->requestMoreContensEvent.AddListener(adjust, [this] { ++requests; });
        return adjust;
    }
    // Writes the position again before each frame instead of once, so the content is back at y
    // whatever the scroll view did in the frame before. The time held is frames x 0.125 s.
    void HoldContentAt(float y, int frames) {
        for (int i = 0; i < frames; ++i) {
            content->set_anchoredPosition(Vector2(0, y));
            Frames(1);
        }
    }
    Canvas* canvas = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int requests = 0;
};

TEST_F(ScrollRectAdjustTest, PositionRangeFromSizesAnchorsAndPivot) {
    struct Case {
        const char* name;
        float view, content, anchorMin, anchorMax, pivot;
        // Expected values. free is max(0, content - view); the offsets are view x (0.5 - middle of
        // the anchors) and content x (pivot - 0.5); the range is their sum minus and plus half of
        // free.
        float free, anchorOffset, pivotOffset, min, max;
    };
    // First row: the offsets are 800 x (0.5 - 1) = -400 and 1200 x (1 - 0.5) = 600, so the range
    // is 200 minus and plus 200. In the second row free is 0 and both ends fall on -400 + 250 =
    // -150, the one rest position.
    const Case cases[] = {
        {"top-anchored list", 800, 1200, 1, 1, 1, 400, -400, 600, 0, 400},
        {"content smaller than the view", 800, 500, 1, 1, 1, 0, -400, 250, -150, -150},
        {"left-anchored row", 600, 1000, 0, 0, 0, 400, 300, -500, -400, 0},
        {"stretched, centred", 600, 1000, 0, 1, 0.5f, 400, 0, 0, -200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2 range;
        // Starts at -1, which no row expects, so an output left unwritten fails the row.
        float free = -1, anchorOffset = -1, pivotOffset = -1;
        ScrollRectAdjust::GetPositionRange(range, free, anchorOffset, pivotOffset, c.view, c.content, c.anchorMin,
                                           c.anchorMax, c.pivot);
        EXPECT_FLOAT_EQ(free, c.free);
        EXPECT_FLOAT_EQ(anchorOffset, c.anchorOffset);
        EXPECT_FLOAT_EQ(pivotOffset, c.pivotOffset);
        EXPECT_FLOAT_EQ(range.x, c.min);
        EXPECT_FLOAT_EQ(range.y, c.max);
    }
    Vector2 range;
    float free, a, p;
    // The flag chooses the end: false asks whether the position is more than 10 past the maximum
    // (411 > 400 + 10), true whether it is more than 10 before the minimum (-11 < 0 - 10). The 409
    // and -9 are just inside.
    EXPECT_TRUE(ScrollRectAdjust::CheckAnchorPositionRange(range, free, a, p, 411, 10, false, 800, 1200, 1, 1, 1));
    EXPECT_FALSE(ScrollRectAdjust::CheckAnchorPositionRange(range, free, a, p, 409, 10, false, 800, 1200, 1, 1, 1));
    EXPECT_TRUE(ScrollRectAdjust::CheckAnchorPositionRange(range, free, a, p, -11, 10, true, 800, 1200, 1, 1, 1));
    EXPECT_FALSE(ScrollRectAdjust::CheckAnchorPositionRange(range, free, a, p, -9, 10, true, 800, 1200, 1, 1, 1));
}

TEST_F(ScrollRectAdjustTest, RectangleFormOfTheRangeReadsTheRectangles) {
    MakeList();
    Vector2 range;
    ScrollRectAdjust::GetPositionRange(range, scroll->rectTransform(), content, 1);
    EXPECT_FLOAT_EQ(range.x, 0);
    EXPECT_FLOAT_EQ(range.y, 400);
    ScrollRectAdjust::GetPositionRange(range, nullptr, content, 1);
    EXPECT_EQ(range, Vector2(0, 0));
}

TEST_F(ScrollRectAdjustTest, HoldingPastTheEndForMoreThanHalfASecondRaisesOneRequest) {
    ScrollRectAdjust* adjust = MakeList();
    HoldContentAt(420, 4);  // 0.5 s: not more than the minimum yet
    EXPECT_TRUE(adjust->inOutRangeState);
    EXPECT_EQ(requests, 0);
    HoldContentAt(420, 1);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(adjust->hasSendEvent);
    // Another 2.5 s past the end stay silent, because one excursion may ask only once.
    HoldContentAt(420, 20);
    EXPECT_EQ(requests, 1);
    // Back inside: the next excursion may ask again.
    HoldContentAt(200, 1);
    EXPECT_FALSE(adjust->inOutRangeState);
    EXPECT_FALSE(adjust->hasSendEvent);
    EXPECT_EQ(adjust->currentOutRangeRangeTime, 0.0f);
    HoldContentAt(500, 5);
    EXPECT_EQ(requests, 2);
}

TEST_F(ScrollRectAdjustTest, ShortOrShallowExcursionsRaiseNothing) {
    MakeList();
    // Two holds of 0.375 s make 0.75 s, which would be enough if the time outside were summed over
    // several excursions.
    HoldContentAt(420, 3);
    HoldContentAt(100, 1);
    HoldContentAt(420, 3);  // the clock started again
    HoldContentAt(100, 1);
    HoldContentAt(409, 20);  // within 10 units of the end
    HoldContentAt(-300, 20);  // past the near end does not count
    EXPECT_EQ(requests, 0);
}

TEST_F(ScrollRectAdjustTest, ContentSmallerThanTheViewCountsAnyPullBeyondItsRestPosition) {
    ScrollRectAdjust* adjust = MakeList(500);
    // With 500 of content in a view of 800 the range is the single position -150, and the 10 units
    // of tolerance count from there: -141 is inside, -139 outside.
    HoldContentAt(-150 + 9, 10);
    EXPECT_EQ(requests, 0);
    HoldContentAt(-150 + 11, 5);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(adjust->contentSizeOffset, Vector2(0, 0));
}

TEST_F(ScrollRectAdjustTest, AddedFromCodeItFindsItsScrollViewAndRectangles) {
    ScrollRectAdjust* adjust = MakeList();
    EXPECT_EQ(adjust->scrollRect.get(), scroll);
    EXPECT_EQ(adjust->scrollRectRectTransform.get(), scroll->rectTransform());
    EXPECT_EQ(adjust->contentRectTransform.get(), content);

    // Without a scroll view it has nothing to watch, and says nothing.
    auto* lone = MakeRect("Lone", canvas->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<ScrollRectAdjust>();
    EXPECT_FALSE(lone->CheckOutRange());
    Frames(3);
    EXPECT_FALSE(lone->inOutRangeState);
}

TEST_F(ScrollRectAdjustTest, ScrollbarStaysVisibleThenFadesAfterTheLastScroll) {
    ScrollRectAdjust* adjust = MakeList();
    auto* group = MakeRect("Bar", canvas->transform(), {0, 0}, {10, 800})->gameObject()->AddComponent<CanvasGroup>();
    group->set_alpha(0.3f);
    adjust->autoHideScrollbarCanvasGroup = group;
    Seconds(2);
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);  // before the first scroll the scene's alpha holds
    // Does what a scroll would do and restarts the countdown. The checks put the fade in the fifth
    // second: alpha 1 at 4 s, 0.5 at 4.5 s and 0 at 5 s.
    adjust->ResetAutoHideTimeLeft();
    Seconds(4);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    Seconds(0.5);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    Seconds(3);
    EXPECT_FLOAT_EQ(group->alpha(), 0);

    adjust->autoHideFadeTime = 0;  // no fade: visible, then gone at once
    adjust->ResetAutoHideTimeLeft();
    Seconds(4);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(ScrollRectAdjustTest, DirectionAxisAndItsErrorLine) {
    MakeList();
    struct Case {
        bool horizontal, vertical;
        int axis;
        bool error;
    };
    // The horizontal flag alone decides the axis, 0 when set and 1 when not; the error line comes
    // on top when both flags are equal.
    for (Case c : {Case{true, false, 0, false}, Case{false, true, 1, false}, Case{true, true, 0, true},
                   Case{false, false, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.horizontal) + std::to_string(c.vertical));
        // Cleared for each row, or the last row could pass on the error line of the row before.
        log.Clear();
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        EXPECT_EQ(ScrollRectAdjust::GetScrollRectDirectionAxis(scroll), c.axis);
        EXPECT_EQ(log.HasContaining("List-> Unknow scroll Direction "), c.error);
    }
    EXPECT_EQ(ScrollRectAdjust::GetScrollRectDirectionAxis(nullptr), 0);
}

TEST_F(ScrollRectAdjustTest, ListContentSizeGrowsWithElementsAndNeverShrinksBelowTheView) {
    MakeList();
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->set_padding(RectOffset(0, 0, 20, 20));
    list->set_spacing(10);
    auto* preset = MakeRect("Preset", canvas->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<LayoutElement>();
    preset->set_minHeight(100);
    struct Case {
        int count;
        float limitHeight;
        float size;
    };
    // 10 elements: 20 + 20 + 1000 + 90. None: only the padding (no gap before the first).
    for (Case c : {Case{10, 0, 1130}, Case{10, 1500, 1500}, Case{0, 0, 40}, Case{1, 0, 140}, Case{-3, 0, 40}}) {
        SCOPED_TRACE(c.count);
        RectTransform* limit = c.limitHeight > 0 ? MakeRect("Limit", canvas->transform(), {0, 0}, {10, c.limitHeight})
                                                 : nullptr;
        // The limit is a lower bound: 1130 against 1500 gives 1500. A count of -3 is treated like
        // 0 and leaves the padding of 40.
        EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(c.count, list, preset, 1, content, 0, limit), c.size);
        EXPECT_FLOAT_EQ(content->rect().height, c.size);
    }
    // The scroll view form: the view (800 high) is the limit.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, list, preset, scroll, 0), 800);
    // Three elements need 40 + 300 + 20 = 360 and are raised to the 800 of the view; ten need
    // 1130, and the extra 5 is added on top.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(10, list, preset, scroll, 5), 1135);
    EXPECT_FLOAT_EQ(content->rect().height, 1135);
}

TEST_F(ScrollRectAdjustTest, GridContentSizeCountsLinesOfCells) {
    MakeList();
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    // Point anchors make the width 500 in itself; with the stretched anchors of MakeList it would
    // depend on the 400 of the view.
    content->SetLayoutValues(Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(500, 1200), Vector2(0, 0));
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->set_spacing(Vector2(10, 10));
    grid->set_cellSize(Vector2(100, 100));
    struct Case {
        int count;
        float size;
    };
    // 4 cells a line (floor(510 / 110)); 23 cells take 6 lines: 600 + 50.
    for (Case c : {Case{23, 650}, Case{24, 650}, Case{25, 760}, Case{1, 100}, Case{0, 0}}) {
        SCOPED_TRACE(c.count);
        // With no preset the cell size comes from the grid, and with no rectangle to resize only
        // the return value counts. 25 cells need a seventh line: 700 + 60 = 760.
        EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(c.count, grid, nullptr, 1, nullptr, 0, nullptr), c.size);
    }
    // A preset gives the cell size, written into the grid.
    auto* preset = MakeRect("Preset", canvas->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<LayoutElement>();
    preset->set_minWidth(240);
    preset->set_minHeight(50);
    // floor(510 / 250) = 2 cells a line, so 5 cells take 3 lines: 3 x 50 + 2 x 10 = 170.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, grid, preset, 1, nullptr, 0, nullptr), 170);
    EXPECT_EQ(grid->cellSize(), Vector2(240, 50));
    // Cells wider than the grid still go one to a line instead of dividing by zero lines.
    preset->set_minWidth(800);
    // floor(510 / 810) = 0 is raised to 1, which gives 3 lines and again 170.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(3, grid, preset, 1, nullptr, 0, nullptr), 170);
}

TEST_F(ScrollRectAdjustTest, MissingOrUnclearInputsGiveZeroAndALogLine) {
    MakeList();
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, nullptr, nullptr, 1, content, 0, nullptr), 0.0f);
    EXPECT_TRUE(log.HasContaining("target layoutGroup is null.  "));
    EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, list, nullptr, 1, content, 0, nullptr), 0.0f);
    EXPECT_TRUE(log.HasContaining("target layoutElementPreset is null.  "));

    const float before = content->rect().height;
    scroll->horizontal = true;  // both directions: unclear
    EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, list, nullptr, scroll, 0), 0.0f);
    EXPECT_TRUE(log.HasContaining("-> Unknow scroll Direction "));
    EXPECT_FLOAT_EQ(content->rect().height, before);
    EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, list, nullptr, static_cast<ScrollRect*>(nullptr), 0), 0.0f);
}

TEST_F(ScrollRectAdjustTest, LineArithmetic) {
    // The size is count x 100 + (count - 1) x 10 + 40. For a count of 0 the gap term is dropped,
    // since it would otherwise take 10 off the padding.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(10, 100, 10, 40), 1130);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(1, 100, 10, 40), 140);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(0, 100, 10, 40), 40);
    struct Count {
        float layout, element, space, padding;
        int fits;
    };
    // fits is floor((layout - padding + space) / (element + space)), because the last element
    // needs no gap after it: 540 holds exactly 5 x 100 + 4 x 10. Where the step is 0 or the room
    // is negative, the answer is 0.
    const Count counts[] = {
        {500, 100, 10, 0, 4}, {540, 100, 10, 0, 5}, {100, 100, 10, 0, 1}, {50, 100, 10, 0, 0},
        {500, 100, 10, 600, 0},  // padding wider than the line
        {500, 0, 0, 0, 0},       // steps of no length
        {500, 10, -10, 0, 0},
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(c.layout, c.element, c.space, c.padding), c.fits);
    }
}

TEST_F(ScrollRectAdjustTest, NormalizedPositionOfAnElementsLine) {
    struct Case {
        int index, total, perLine;
        float position;
    };
    const Case cases[] = {
        {0, 40, 4, 0},    {39, 40, 4, 1},   {12, 40, 4, 0.3f}, {16, 40, 4, 0.5f}, {20, 40, 4, 0.6f},
        {0, 1, 1, 1},     {5, 3, 1, 1},     // clamped
        {3, 0, 4, 0},     // nothing to scroll through
        {3, 10, 0, 0.3f}, // lines of no elements count as one element a line
        {3, 10, -2, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.total) + "/" + std::to_string(c.perLine));
        const float p = ScrollRectAdjust::CacualteNormalizedPosition(c.index, c.total, c.perLine);
        EXPECT_FALSE(std::isnan(p));
        EXPECT_FLOAT_EQ(p, c.position);
    }
}

TEST_F(ScrollRectAdjustTest, SmallAccessors) {
    EXPECT_EQ(ScrollRectAdjust::GetVectorAxisValue(0, Vector2(3, 4)), 3.0f);
    EXPECT_EQ(ScrollRectAdjust::GetVectorAxisValue(1, Vector2(3, 4)), 4.0f);
    EXPECT_EQ(ScrollRectAdjust::GetElementSizeValue(0, nullptr), 0.0f);
    auto* e = MakeRect("E", canvas->transform(), {0, 0}, {1, 1})->gameObject()->AddComponent<LayoutElement>();
    e->set_minWidth(7);
    e->set_minHeight(9);
    EXPECT_EQ(ScrollRectAdjust::GetElementSizeValue(0, e), 7.0f);
    EXPECT_EQ(ScrollRectAdjust::GetElementSizeValue(1, e), 9.0f);
    auto* g = MakeRect("G", canvas->transform(), {0, 0}, {1, 1})->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Left 1, right 2, top 3, bottom 4: the two sides of an axis are added, 1 + 2 = 3 across and 3
    // + 4 = 7 down.
    g->set_padding(RectOffset(1, 2, 3, 4));
    EXPECT_EQ(ScrollRectAdjust::GetPaddingValue(g, 0), 3.0f);
    EXPECT_EQ(ScrollRectAdjust::GetPaddingValue(g, 1), 7.0f);
    EXPECT_EQ(ScrollRectAdjust::GetPaddingValue(nullptr, 1), 0.0f);
}
