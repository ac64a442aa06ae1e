// Layout groups, layout elements and content size fitters: the rectangles they give children.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

// Puts children with known sizes under one 200 x 400 group, adds a layout component, runs a frame
// and compares the resulting rectangles with sums worked out by hand. The layout happens during
// Frames, so a changed property shows after the next one; the last test also forces it without a
// frame. Expected rectangles are measured from the group's top left corner with y pointing down,
// and InGroup converts the screen rectangles, whose y points up, into that form.
class LayoutGroupTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // 200 x 400 in the middle of the screen: top left at (540, 560).
        group = MakeRect("Group", canvas->transform(), {0, 0}, {200, 400});
    }
    // The size matters where the group does not control that direction; otherwise the layout
    // overwrites it.
    RectTransform* Child(const std::string& name, Vector2 size = Vector2(50, 40)) {
        return MakeRect(name, group, {0, 0}, size);
    }
    LayoutElement* Element(RectTransform* rt) { return rt->gameObject()->AddComponent<LayoutElement>(); }
    // x from the group's left edge, y from its top edge, width, height.
    Rect InGroup(const RectTransform* rt) const {
        Rect s = ScreenRect(rt), g = ScreenRect(group);
        // Flips y by measuring from top edge to top edge: with the group's top at 560 and a
        // child's top at 530, y is 30.
        return Rect(s.x - g.x, g.yMax() - s.yMax(), s.width, s.height);
    }
    void ExpectRect(const RectTransform* rt, Rect expected) const {
        Rect r = InGroup(rt);
        // Adds the child's name to a failure, since one test checks several children through this
        // method.
        SCOPED_TRACE(rt->gameObject()->name());
        EXPECT_NEAR(r.x, expected.x, 1e-3f);
        EXPECT_NEAR(r.y, expected.y, 1e-3f);
        EXPECT_NEAR(r.width, expected.width, 1e-3f);
        EXPECT_NEAR(r.height, expected.height, 1e-3f);
    }
    Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksWithPaddingAndSpacing) {
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->set_padding(RectOffset(10, 20, 30, 40));
    v->set_spacing(5);
    // Otherwise the 400 - 230 = 170 units left over would be shared out and the children would
    // grow past their preferred 50.
    v->set_childForceExpandHeight(false);
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = Child("c" + std::to_string(i));
        LayoutElement* e = Element(kids[i]);
        e->set_minHeight(20);
        e->set_preferredHeight(50);
    }
    Frames(1);
    // Widths fill the inner width (forced to expand); heights are the preferred ones.
    ExpectRect(kids[0], Rect(10, 30, 170, 50));
    // 30 + 50 + 5 = 85: the top padding, the first child and one gap.
    ExpectRect(kids[1], Rect(10, 85, 170, 50));
    ExpectRect(kids[2], Rect(10, 140, 170, 50));
    // Top and bottom padding, three children of 50 and two gaps of 5 make 230.
    EXPECT_FLOAT_EQ(v->preferredHeight(), 30 + 40 + 150 + 10);
    EXPECT_FLOAT_EQ(v->minHeight(), 30 + 40 + 60 + 10);
    // Squeezed below the preferred total, sizes move towards the min sizes.
    group->set_sizeDelta(Vector2(200, 30 + 40 + 10 + 105));
    Frames(1);
    ExpectRect(kids[0], Rect(10, 30, 170, 35));
    // Two children and two gaps lie above the third: 30 + 2 x (35 + 5) = 110.
    ExpectRect(kids[2], Rect(10, 110, 170, 35));
}

TEST_F(LayoutGroupTest, ChildAlignmentPlacesChildrenThatDoNotFill) {
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    // With control and forced expansion off in both directions the children keep their 50 x 40,
    // and the group merely places them.
    v->set_childControlWidth(false);
    v->set_childControlHeight(false);
    v->set_childForceExpandWidth(false);
    v->set_childForceExpandHeight(false);
    v->set_spacing(10);
    RectTransform* a = Child("a");
    RectTransform* b = Child("b");
    // x and y are those of the first child. Both children with their gap form a block 90 high, so
    // the middle is at (400 - 90) / 2 = 155 and the bottom at 400 - 90 = 310. Across, the centre
    // is (200 - 50) / 2 = 75.
    struct Case {
        TextAnchor anchor;
        float x, y;
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},
                 {TextAnchor::MiddleCenter, 75, 155},
                 {TextAnchor::LowerRight, 150, 310},
                 {TextAnchor::UpperCenter, 75, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        v->set_childAlignment(c.anchor);
        Frames(1);
        ExpectRect(a, Rect(c.x, c.y, 50, 40));
        // The second child follows the first by its height and the gap, 40 + 10, whatever the
        // alignment.
        ExpectRect(b, Rect(c.x, c.y + 50, 50, 40));
    }
}

TEST_F(LayoutGroupTest, SurplusGoesToFlexibleChildren) {
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->set_childForceExpandHeight(false);
    RectTransform* a = Child("a");
    RectTransform* b = Child("b");
    // Neither child has a min or preferred height, so the whole 400 is surplus, split 1 to 3. The
    // 40 units they were created with do not count.
    Element(a)->set_flexibleHeight(1);
    Element(b)->set_flexibleHeight(3);
    Frames(1);
    ExpectRect(a, Rect(0, 0, 200, 100));
    ExpectRect(b, Rect(0, 100, 200, 300));
    // Forced expansion counts every child as at least flexible 1.
    v->set_childForceExpandHeight(true);
    // Has no layout element, so it gets its weight from the forced expansion alone. The weights
    // are now 1 + 3 + 1 = 5, and one share is 400 / 5 = 80.
    RectTransform* c = Child("c");
    Frames(1);
    ExpectRect(a, Rect(0, 0, 200, 80));
    ExpectRect(b, Rect(0, 80, 200, 240));
    ExpectRect(c, Rect(0, 320, 200, 80));
}

TEST_F(LayoutGroupTest, HorizontalGroupSqueezesBetweenMinAndPreferred) {
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->set_childForceExpandWidth(false);
    h->set_childForceExpandHeight(false);
    // The children keep their height of 40, and the middle alignment puts them at (400 - 40) / 2 =
    // 180.
    h->set_childControlHeight(false);
    h->set_childAlignment(TextAnchor::MiddleLeft);
    RectTransform* a = Child("a");
    RectTransform* b = Child("b");
    for (RectTransform* r : {a, b}) {
        LayoutElement* e = Element(r);
        e->set_minWidth(50);
        e->set_preferredWidth(150);
    }
    Frames(1);
    // They would like 300 and need at least 100. The width of 200 is halfway, so each gets 50 +
    // 0.5 x 100 = 100.
    ExpectRect(a, Rect(0, 180, 100, 40));
    ExpectRect(b, Rect(100, 180, 100, 40));
    // Inactive children and children that ignore layout take no room.
    RectTransform* hidden = Child("hidden");
    hidden->gameObject()->SetActive(false);
    RectTransform* free = Child("free");
    // An unusual position, so that any write by the group would show.
    free->set_anchoredPosition(Vector2(33, 44));
    Element(free)->set_ignoreLayout(true);
    Frames(1);
    // Unchanged although the group now has four children: neither of the new ones takes a share or
    // shifts the others.
    ExpectRect(a, Rect(0, 180, 100, 40));
    EXPECT_EQ(free->anchoredPosition(), Vector2(33, 44));
}

TEST_F(LayoutGroupTest, GridPlacesCellsByConstraintAndCorner) {
    auto* g = group->gameObject()->AddComponent<GridLayoutGroup>();
    g->set_cellSize(Vector2(50, 40));
    g->set_spacing(Vector2(10, 5));
    g->set_padding(RectOffset(5, 5, 5, 5));
    std::vector<RectTransform*> kids;
    // The children start at 10 x 10, which shows that the grid sets their size as well as their
    // place.
    for (int i = 0; i < 7; ++i) kids.push_back(Child("k" + std::to_string(i), Vector2(10, 10)));
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        // The expected cell of each child in sibling order, counted from the left and from the
        // top.
        int column[7], row[7];
    } cases[] = {
        {"three columns",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {0, 1, 2, 0, 1, 2, 0},
         {0, 0, 0, 1, 1, 1, 2}},
        {"three columns from the right",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {2, 1, 0, 2, 1, 0, 2},
         {0, 0, 0, 1, 1, 1, 2}},
        {"two rows, filled by columns",
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {0, 0, 1, 1, 2, 2, 3},
         {0, 1, 0, 1, 0, 1, 0}},
        // 200 wide: (200 - 10 + 10) / 60 = 3 columns fit.
        {"as many columns as fit",
         GridLayoutGroup::Constraint::Flexible,
         0,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {0, 1, 2, 0, 1, 2, 0},
         {0, 0, 0, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->set_constraint(c.constraint);
        // The flexible case has a count of 0, which here means that it leaves the count alone.
        if (c.count) g->set_constraintCount(c.count);
        g->set_startCorner(c.corner);
        g->set_startAxis(c.axis);
        Frames(1);
        // A step is the cell plus its gap, 50 + 10 across and 40 + 5 down, after the padding of 5.
        // From the right corner the first child is in column 2 at x = 125: the block of three
        // columns still starts at the left padding and just its order is mirrored. In the two-row
        // case column 3 starts at 185 and runs past the group's 200, so a fixed count wins over
        // the available width.
        for (int i = 0; i < 7; ++i) ExpectRect(kids[i], Rect(5 + c.column[i] * 60.0f, 5 + c.row[i] * 45.0f, 50, 40));
    }
    // A count of 0 would divide by zero; it counts as 1.
    g->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->set_constraintCount(0);
    Frames(1);
    EXPECT_EQ(g->constraintCount(), 1);
    // The corner and axis are still those of the last case. With one column the seventh child is
    // in row 6, at 5 + 6 x 45 = 275.
    ExpectRect(kids[6], Rect(5, 5 + 6 * 45.0f, 50, 40));
}

TEST_F(LayoutGroupTest, ContentSizeFitterTakesTheContentsPreferredSize) {
    // The usual scroll list: a top-anchored content with a vertical group and a fitter.
    group->SetLayoutValues(Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    // With the pivot on the top edge a change of height extends the content downwards.
    group->set_pivot(Vector2(0.5f, 1));
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->set_padding(RectOffset(0, 0, 20, 20));
    v->set_spacing(10);
    v->set_childForceExpandHeight(false);
    auto* fit = group->gameObject()->AddComponent<ContentSizeFitter>();
    fit->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // No preferred height is set, so the minimum of 100 stands in for it.
    for (int i = 0; i < 10; ++i) Element(Child("row" + std::to_string(i)))->set_minHeight(100);
    Frames(1);
    // Padding above and below, ten rows of 100 and nine gaps of 10 make 1130.
    EXPECT_FLOAT_EQ(group->rect().height, 20 + 20 + 1000 + 90);
    EXPECT_FLOAT_EQ(group->rect().width, 1280);
    // The grid reports its rows the same way.
    auto* gridObject = MakeRect("Grid", canvas->transform(), {0, 0}, {500, 10});
    auto* grid = gridObject->gameObject()->AddComponent<GridLayoutGroup>();
    grid->set_cellSize(Vector2(100, 100));
    grid->set_spacing(Vector2(10, 10));
    gridObject->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 23; ++i) MakeRect("cell", gridObject, {0, 0}, {1, 1});
    Frames(1);
    // (500 + 10) / 110 lets 4 columns fit, so 23 cells need 6 rows with 5 gaps. The initial height
    // of 10 plays no part.
    EXPECT_FLOAT_EQ(gridObject->rect().height, 6 * 100 + 5 * 10);
}

TEST_F(LayoutGroupTest, TextsSizeTheirCellsByTheirPreferredSize) {
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Leaves the label at its preferred width instead of stretching it over the group's 200.
    h->set_childForceExpandWidth(false);
    RectTransform* label = Child("label");
    auto* text = label->gameObject()->AddComponent<Text>();
    text->set_fontSize(20);
    text->set_text("Hello");
    Frames(1);
    float preferred = text->preferredWidth();
    // A loose range, because the exact width depends on the glyphs of the font.
    EXPECT_GT(preferred, 40);
    EXPECT_LT(preferred, 70);
    EXPECT_NEAR(label->rect().width, preferred, 1e-3f);
    // Changing the text alone has to be enough for the next frame to lay the group out again.
    text->set_text("Hello, world");
    Frames(1);
    EXPECT_GT(label->rect().width, preferred * 2);
    // ForceRebuildLayoutImmediate lays out now, without waiting for the frame.
    text->set_text("Hi");
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_NEAR(label->rect().width, text->preferredWidth(), 1e-3f);
}
