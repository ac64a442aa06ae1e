#pragma once
// A headless engine with the UI pass installed on a 1280x720 virtual screen, and helpers to
// build canvases and rectangles and to press the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineTest.h"

namespace uitest {

inline ::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                       float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                         << " of (" << expected.x << ", " << expected.y << ")";
}
#define EXPECT_VEC2_NEAR(a, b, tol) EXPECT_TRUE(::uitest::Near((a), (b), (tol)))

class UITest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        engine::Screen::SetVirtualSize(1280, 720);
        engine::UISystem::Install();
    }
    void TearDown() override {
        engine::Screen::SetVirtualSize(1280, 720);
        testsupport::EngineTest::TearDown();
    }

    // A root overlay canvas covering the screen.
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::RectTransform* rt = engine::RectTransform::Create(name);
        auto* canvas = rt->gameObject()->AddComponent<engine::Canvas>();
        canvas->set_sortingOrder(sortingOrder);
        return canvas;
    }
    // A rectangle with both anchors at `anchor` (centre by default).
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 anchoredPosition, engine::Vector2 size,
                                           engine::Vector2 anchor = engine::Vector2(0.5f, 0.5f)) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->SetLayoutValues(anchor, anchor, size, anchoredPosition);
        return rt;
    }
    // A rectangle with an image that catches pointers.
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    }
    // A tap at a screen point, delivered by the next frame.
    void Tap(engine::Vector2 p) {
        engine::ui::PointerInput::Tap(p);
        Frames(1);
    }
    // A press, moves in `steps` frames, and a release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5) {
        engine::ui::PointerInput::Down(0, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            engine::ui::PointerInput::Move(0, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        engine::ui::PointerInput::Up(0, to);
        Frames(1);
    }
    // The screen-space rectangle of a RectTransform (axis aligned).
    static engine::Rect ScreenRect(const engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

}  // namespace uitest
