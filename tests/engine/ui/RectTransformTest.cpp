// RectTransform: anchors and pivots give the rectangles and positions the engine's rules give,
// the derived local position follows parents and direct moves, and templates carry it.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// One row of input and expected output. The five vectors are what the test sets, and the last
// three fields are what must come out: localRect is measured from the rectangle's own pivot,
// localPosition from the parent's pivot (its centre here), and screenRect from the bottom left of
// the screen with y upwards.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect localRect;
    Vector2 localPosition;
    // The parent therefore covers x 440 to 840 and y 210 to 510.
    Rect screenRect;  // the parent is 400x300 in the middle of a 1280x720 screen
};

// An axis whose anchors differ gets the anchor span plus sizeDelta as its size. In "stretched with
// margins" that is 400 - 20 = 380 by 300 - 40 = 260. In "middle half, left pivot" the span is half
// of 400, so a sizeDelta of 0 still gives 200, and the left pivot lands at -200 + 100 = -100,
// which is 640 - 100 = 540 on screen.
const RectCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {0, 0},
     {590, 335, 100, 50}},
    {"bottom left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {0, 0, 100, 50},
     {-190, -130},
     {450, 230, 100, 50}},
    {"top right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {-100, -50, 100, 50},
     {190, 130},
     {730, 440, 100, 50}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {-190, -130, 380, 260},
     {0, 0},
     {450, 230, 380, 260}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {-200, -60, 400, 60}, {0, 145}, {440, 445, 400, 60}},
    {"middle half, left pivot",
     {0.25f, 0.5f},
     {0.75f, 0.5f},
     {0, 0.5f},
     {0, 0},
     {0, 40},
     {0, -20, 200, 40},
     {-100, 0},
     {540, 340, 200, 40}},
    {"bottom right anchor, centred pivot",
     {1, 0},
     {1, 0},
     {0.5f, 0.5f},
     {0, 0},
     {50, 50},
     {-25, -25, 50, 50},
     {200, -150},
     {815, 185, 50, 50}},
};

}  // namespace

class RectTransformTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // Later tests write the edges of this rectangle as literals (440, 840, 510), so changing
        // its size or place changes their expected numbers too.
        parent = MakeRect("Parent", canvas->transform(), {0, 0}, {400, 300});
    }
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsAndPivotsGiveTheOriginalsRectangles) {
    for (const RectCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::Create(c.name, parent);
        rt->set_pivot(c.pivot);
        rt->SetLayoutValues(c.anchorMin, c.anchorMax, c.sizeDelta, c.anchoredPosition);
        EXPECT_EQ(rt->rect(), c.localRect);
        EXPECT_VEC2_NEAR(Vector2(rt->localPosition().x, rt->localPosition().y), c.localPosition, 1e-4f);
        Rect s = ScreenRect(rt);
        EXPECT_NEAR(s.x, c.screenRect.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screenRect.y, 1e-3f);
        EXPECT_NEAR(s.width, c.screenRect.width, 1e-3f);
        EXPECT_NEAR(s.height, c.screenRect.height, 1e-3f);
        // The same numbers whatever order the values are set in.
        RectTransform* other = RectTransform::Create("other", parent);
        // The pivot comes last here and first above. Both can agree only if set_pivot leaves
        // anchoredPosition and sizeDelta alone and lets the rectangle shift, rather than holding
        // the rectangle still and rewriting the position.
        other->set_sizeDelta(c.sizeDelta);
        other->set_anchoredPosition(c.anchoredPosition);
        other->set_anchorMax(c.anchorMax);
        other->set_anchorMin(c.anchorMin);
        other->set_pivot(c.pivot);
        EXPECT_EQ(other->rect(), c.localRect);
        EXPECT_VEC2_NEAR(Vector2(other->localPosition().x, other->localPosition().y), c.localPosition, 1e-4f);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    RectTransform* rt = RectTransform::Create("r", parent);
    rt->SetLayoutValues({0, 0}, {1, 1}, {-20, -40}, {0, 0});
    // The size is 380 by 260, centred in 400 by 300, so each side is inset by 10 and the top and
    // bottom by 20. The upper corner's offsets are negative because it lies inside its anchor.
    EXPECT_VEC2_NEAR(rt->offsetMin(), Vector2(10, 20), 1e-5f);
    EXPECT_VEC2_NEAR(rt->offsetMax(), Vector2(-10, -20), 1e-5f);
    // Moving one corner leaves the other where it was.
    rt->set_offsetMin(Vector2(30, 0));
    EXPECT_VEC2_NEAR(rt->offsetMax(), Vector2(-10, -20), 1e-5f);
    // 400 - 30 - 10 = 360 wide and 300 - 0 - 20 = 280 high.
    EXPECT_EQ(rt->rect().size(), Vector2(360, 280));
    EXPECT_NEAR(ScreenRect(rt).xMin(), 440 + 30, 1e-3f);
    EXPECT_NEAR(ScreenRect(rt).xMax(), 840 - 10, 1e-3f);
    rt->set_offsetMax(Vector2(0, 0));
    EXPECT_NEAR(ScreenRect(rt).xMax(), 840, 1e-3f);
    EXPECT_NEAR(ScreenRect(rt).yMax(), 510, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform* stretched = RectTransform::Create("stretched", parent);
    stretched->SetLayoutValues({0, 0}, {1, 1}, {-10, -10}, {0, 0});
    // The last argument anchors the child to the top right corner of the stretched rectangle, so a
    // resize of the grandparent has to pass through two levels to reach it.
    RectTransform* corner = MakeRect("corner", stretched, {-5, -5}, {20, 20}, {1, 1});
    parent->set_sizeDelta(Vector2(600, 100));
    EXPECT_EQ(stretched->rect().size(), Vector2(590, 90));
    // The corner child rides on its parent's top right corner: (640 + 295 - 5, 360 + 45 - 5).
    EXPECT_NEAR(corner->position().x, 930, 1e-3f);
    EXPECT_NEAR(corner->position().y, 400, 1e-3f);
    // With its anchored position unchanged, the parent's lower left corner moves to the canvas
    // centre and it spans x 640 to 1240. The stretched child ends at 1235, and the corner sits 5
    // to the left of that.
    parent->set_pivot(Vector2(0, 0));
    EXPECT_NEAR(corner->position().x, 640 + 590 + 5 - 5, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = MakeRect("r", parent, {0, 0}, {50, 50}, {0, 0});
    // The anchor is the parent's lower left corner, at (-200, -150) from its centre, so this
    // position is (50, 50) away from it. The z value passes straight through.
    rt->set_localPosition(Vector3(-150, -100, 7));
    EXPECT_VEC2_NEAR(rt->anchoredPosition(), Vector2(50, 50), 1e-4f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 7);
    // This is the parent's centre in world space, half of 400 by 300 away from the anchor.
    rt->set_position(Vector3(640, 360, 0));
    EXPECT_VEC2_NEAR(rt->anchoredPosition(), Vector2(200, 150), 1e-4f);
    // A parent change of size keeps the anchored position, so the object moves with its anchor.
    parent->set_sizeDelta(Vector2(200, 100));
    EXPECT_VEC2_NEAR(rt->anchoredPosition(), Vector2(200, 150), 1e-4f);
    EXPECT_NEAR(rt->position().x, 640 - 100 + 200, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredValuesOrTheWorldPosition) {
    RectTransform* other = MakeRect("Other", canvas->transform(), {300, 0}, {200, 200});
    RectTransform* kept = MakeRect("kept", parent, {10, 10}, {30, 30}, {0, 0});
    // Passing false keeps the anchored values and lets the object jump: the new parent's left edge
    // is at 640 + 300 - 100 = 840, so the object lands at 850.
    kept->SetParent(other, false);
    EXPECT_VEC2_NEAR(kept->anchoredPosition(), Vector2(10, 10), 1e-4f);
    EXPECT_NEAR(kept->position().x, 640 + 300 - 100 + 10, 1e-3f);

    RectTransform* moved = MakeRect("moved", parent, {10, 10}, {30, 30}, {0, 0});
    Vector3 before = moved->position();
    // Passing true has to rewrite the anchored position instead. The object stays at x 450, which
    // is -390 from the new parent's left edge at 840.
    moved->SetParent(other, true);
    EXPECT_NEAR(moved->position().x, before.x, 1e-3f);
    EXPECT_NEAR(moved->position().y, before.y, 1e-3f);
    EXPECT_EQ(moved->sizeDelta(), Vector2(30, 30));
}

TEST_F(RectTransformTest, SizeHelpersKeepOrSetTheAnchors) {
    RectTransform* rt = RectTransform::Create("r", parent);
    rt->SetLayoutValues({0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    // The anchors span 200 by 300, so the helper reaches the wanted size through sizeDelta: 300 -
    // 200 = 100 across and 100 - 300 = -200 down.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_EQ(rt->rect().size(), Vector2(300, 100));
    EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 1));
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, -200));

    RectTransform* strip = RectTransform::Create("strip", parent);
    // Each call settles one axis, and the second must not disturb the first; the checks below read
    // both axes after both calls.
    strip->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    strip->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
    Rect s = ScreenRect(strip);
    EXPECT_NEAR(s.yMax(), 510 - 10, 1e-3f);
    EXPECT_NEAR(s.height, 40, 1e-3f);
    EXPECT_NEAR(s.xMin(), 440 + 20, 1e-3f);
    EXPECT_NEAR(s.width, 100, 1e-3f);
}

TEST_F(RectTransformTest, ARootCanvasCoversTheScreen) {
    auto* rt = static_cast<RectTransform*>(canvas->transform());
    EXPECT_EQ(rt->rect().size(), Vector2(1280, 720));
    EXPECT_EQ(ScreenRect(rt), Rect(0, 0, 1280, 720));
    Screen::SetVirtualSize(800, 600);
    Frames(1);
    EXPECT_EQ(ScreenRect(rt), Rect(0, 0, 800, 600));
    // The parent is anchored to the centre, so its left edge follows the new width: 400 - 200 =
    // 200.
    EXPECT_NEAR(ScreenRect(parent).xMin(), 200, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsOfTurnedAndScaledRectangles) {
    RectTransform* rt = MakeRect("r", parent, {0, 0}, {100, 40});
    rt->set_localScale(Vector3(2, 2, 1));
    rt->set_localEulerAngles(Vector3(0, 0, 90));
    Vector2 local;
    // The point is 40 above the centre. Undoing the quarter turn gives (40, 0), and undoing the
    // scale gives (20, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Vector2(640, 400), nullptr, local));
    // Turned a quarter to the left: screen up is local +x; scaled twice.
    EXPECT_VEC2_NEAR(local, Vector2(20, 0), 1e-3f);
    // Turned and scaled, the 100 by 40 rectangle covers x 600 to 680 and y 260 to 460. Both points
    // would give the opposite answer if the rotation were ignored.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(640, 455)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(690, 360)));
    // A rectangle seen edge-on has no point under the pointer.
    rt->set_localEulerAngles(Vector3(0, 90, 0));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Vector2(640, 360), nullptr, local));
}

TEST_F(RectTransformTest, ATemplateEntryReplacesTheTransform) {
    auto t = Template::Parse(R"({"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                             "anchoredPosition": [0, 12], "sizeDelta": [-40, 80]}}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform",
             "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]})",
                             "panel");
    ASSERT_TRUE(t);
    GameObject* go = Instantiate(t, canvas->transform());
    // The cast shows that the entry became the object's own transform and was not added beside a
    // plain one.
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    ASSERT_TRUE(rt);
    // The anchors span the canvas width, so 1280 - 40 = 1240. The margin splits evenly around the
    // centred pivot, which puts the left edge at 20, and the bottom pivot puts the lower edge at
    // 12.
    EXPECT_EQ(rt->rect().size(), Vector2(1240, 80));
    EXPECT_EQ(ScreenRect(rt), Rect(20, 12, 1240, 80));
    auto* label = dynamic_cast<RectTransform*>(rt->Find("Label"));
    ASSERT_TRUE(label);
    // The label stretches over the panel with no margin, so it has the same rectangle, although
    // its entry gives no pivot or anchoredPosition.
    EXPECT_EQ(ScreenRect(label), Rect(20, 12, 1240, 80));
    // Cloning copies the rectangle.
    GameObject* copy = Instantiate(go, canvas->transform());
    EXPECT_EQ(ScreenRect(static_cast<RectTransform*>(copy->transform())), Rect(20, 12, 1240, 80));
}
