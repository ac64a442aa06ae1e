// Scroll views: clamped and elastic edges, inertia, normalized positions, the wheel and scrollbars.
#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

class ScrollRectTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        // A 200 x 200 view in the middle of the screen (y from 260 to 460) over a 600 high list.
        Image* view = MakeImage("View", canvas->transform(), {0, 0}, {200, 200});
        view->gameObject()->AddComponent<RectMask2D>();
        content = RectTransform::Create("Content", view->transform());
        content->set_pivot(Vector2(0.5f, 1));
        content->SetLayoutValues(Vector2(0, 1), Vector2(1, 1), Vector2(0, 600), Vector2(0, 0));
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->set_content(content);
        scroll->horizontal = false;
        Frames(1);
    }
    // A press, moves and a release, one event a frame.
    void DragBy(float dy, int steps = 5, bool release = true) {
        Vector2 from(640, 300);
        ui::PointerInput::Down(0, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            ui::PointerInput::Move(0, from + Vector2(0, dy * i / steps));
            Frames(1);
        }
        if (release) {
            ui::PointerInput::Up(0, from + Vector2(0, dy));
            Frames(1);
        }
    }
    float y() const { return content->anchoredPosition().y; }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The drag starts past the threshold, at the first move (30): the content follows from there.
    DragBy(150);
    EXPECT_NEAR(y(), 120, 1e-3f);
    DragBy(1000);
    EXPECT_NEAR(y(), 400, 1e-3f);  // 600 of content in a 200 view
    RunFor(1);
    EXPECT_NEAR(y(), 400, 1e-3f);
    DragBy(-2000);
    EXPECT_NEAR(y(), 0, 1e-3f);
    // The view scrolls only the axes it allows.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEndAndSpringsBack) {
    DragBy(700, 5, false);
    // Dragged 560 (from the first move on), 160 past the end, shows as a rubber band:
    // 400 + (1 - 1 / (160 * 0.55 / 200 + 1)) * 200.
    EXPECT_NEAR(y(), 400 + (1 - 1 / (160 * 0.55f / 200 + 1)) * 200, 0.05f);
    ui::PointerInput::Up(0, Vector2(640, 1000));
    Frames(1);
    RunFor(2);
    EXPECT_NEAR(y(), 400, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAfterAFlick) {
    content->set_sizeDelta(Vector2(0, 5000));
    DragBy(120, 3);
    float released = y();
    Frames(10);
    EXPECT_GT(y(), released + 10);
    RunFor(10);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    float rest = y();
    Frames(5);
    EXPECT_FLOAT_EQ(y(), rest);
    // Without inertia it stops where it is let go.
    scroll->inertia = false;
    DragBy(120, 3);
    released = y();
    Frames(10);
    EXPECT_FLOAT_EQ(y(), released);
}

TEST_F(ScrollRectTest, NormalizedPositionIsZeroAtTheBottomAndOneAtTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 400, 1e-3f);
    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 200, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5f);
    // Content shorter than the view has nowhere to go: no division by zero.
    content->set_sizeDelta(Vector2(0, 100));
    scroll->set_verticalNormalizedPosition(0.3f);
    float n = scroll->verticalNormalizedPosition();
    EXPECT_TRUE(n == 0 || n == 1);
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivity) {
    scroll->scrollSensitivity = 10;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Turning the wheel towards the user (negative) shows what is further down.
    ui::PointerInput::Scroll(Vector2(640, 360), Vector2(0, -3));
    Frames(1);
    EXPECT_NEAR(y(), 30, 1e-3f);
    ui::PointerInput::Scroll(Vector2(640, 360), Vector2(0, 10));
    Frames(1);
    EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, AScrollbarFollowsAndMovesTheContent) {
    RectTransform* bar = MakeRect("Bar", scroll->transform(), {110, 0}, {20, 200});
    bar->gameObject()->AddComponent<Image>();
    RectTransform* handle = RectTransform::Create("Handle", bar);
    handle->SetLayoutValues(Vector2::zero(), Vector2::one(), Vector2::zero(), Vector2::zero());
    handle->gameObject()->AddComponent<Image>();
    auto* sb = bar->gameObject()->AddComponent<Scrollbar>();
    sb->set_handleRect(handle);
    sb->set_direction(Scrollbar::Direction::BottomToTop);
    scroll->set_verticalScrollbar(sb);
    std::vector<Vector2> seen;
    scroll->onValueChanged().AddListener(scroll, [&](Vector2 v) { seen.push_back(v); });
    Frames(2);
    EXPECT_NEAR(sb->size(), 200.0f / 600, 1e-4f);
    EXPECT_NEAR(sb->value(), 1, 1e-4f);
    // The handle sits at the top third of the bar.
    EXPECT_NEAR(ScreenRect(handle).yMax(), 460, 1e-2f);
    EXPECT_NEAR(ScreenRect(handle).height, 200.0f / 3, 1e-2f);
    sb->set_value(0);
    EXPECT_NEAR(y(), 400, 1e-3f);
    Frames(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back().y, 0, 1e-4f);
}
