// Canvas scaler: the scale factor for a design made at 1280x720 on other screens, and what it
// does to rectangles on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

class CanvasScalerTest : public uitest::UITest {
protected:
    // Builds a canvas designed for 1280x720. The scaler sits on the same game object as its
    // `Canvas`, so a caller can reach the canvas through the returned pointer. The Expand and
    // Shrink cases pass 0 for `match`.
    CanvasScaler* MakeScaledCanvas(CanvasScaler::ScreenMatchMode mode, float match) {
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(1280, 720);
        scaler->screenMatchMode = mode;
        scaler->matchWidthOrHeight = match;
        return scaler;
    }
};

// For 800x600 the ratios are 800 / 1280 = 0.625 and 600 / 720 = 0.833. Match 0 takes the width's
// ratio, 1 the height's, and 0.5 gives about 0.722. Expand takes the smaller ratio, so the whole
// design fits; Shrink takes the larger.
TEST_F(CanvasScalerTest, ScaleFollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        int w, h;
        CanvasScaler::ScreenMatchMode mode;
        float match, scale;
    } cases[] = {
        {1280, 720, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {1920, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.5f},
        {800, 600, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 0.625f},
        {800, 600, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 600.0f / 720},
        // Halfway on a log scale: the geometric mean of the two ratios.
        {800, 600, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(0.625f * 600 / 720)},
        {800, 600, CanvasScaler::ScreenMatchMode::Expand, 0, 0.625f},
        {800, 600, CanvasScaler::ScreenMatchMode::Shrink, 0, 600.0f / 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        // The size is set before the frame runs, so the scale is worked out for this case's
        // screen.
        Screen::SetVirtualSize(c.w, c.h);
        CanvasScaler* scaler = MakeScaledCanvas(c.mode, c.match);
        Frames(1);
        Canvas* canvas = scaler->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        auto* rt = static_cast<RectTransform*>(canvas->transform());
        // The canvas rectangle is in design units, so it grows as the scale shrinks: 800x600 at
        // 0.625 is 1280x960. Multiplied by the scale it covers the screen exactly, as the
        // `ScreenRect` check shows.
        EXPECT_NEAR(rt->rect().width, c.w / c.scale, 1e-2f);
        EXPECT_NEAR(rt->rect().height, c.h / c.scale, 1e-2f);
        EXPECT_EQ(ScreenRect(rt), Rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h)));
        // Each case makes its own canvas, so the old one goes before the screen size changes
        // again.
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(CanvasScalerTest, ADesignKeepsItsPlaceOnABiggerScreen) {
    CanvasScaler* scaler = MakeScaledCanvas(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0);
    RectTransform* button = MakeRect("Button", scaler->transform(), {-20, -20}, {100, 50}, {1, 1});
    // With the pivot in the top right corner, the offset of -20 places that corner: it lies at
    // 1260, 700, and the rectangle starts at 1260 - 100 = 1160 and 700 - 50 = 650.
    button->set_pivot(Vector2(1, 1));
    Frames(1);
    EXPECT_EQ(ScreenRect(button), Rect(1160, 650, 100, 50));
    // Match 0 follows the width, 1920 / 1280 = 1.5. The margin of 20 becomes 30, so the edges lie
    // at 1890 and 1050, and the size grows to 150x75.
    Screen::SetVirtualSize(1920, 1080);
    Frames(1);
    Rect r = ScreenRect(button);
    EXPECT_NEAR(r.xMax(), 1890, 1e-3f);
    EXPECT_NEAR(r.yMax(), 1050, 1e-3f);
    EXPECT_NEAR(r.width, 150, 1e-3f);
    EXPECT_NEAR(r.height, 75, 1e-3f);
    // Texts rasterise at the screen's scale, so glyphs stay sharp.
    auto* text = button->gameObject()->AddComponent<Text>();
    EXPECT_NEAR(text->GetGenerationSettings().scaleFactor, 1.5f, 1e-5f);
}

TEST_F(CanvasScalerTest, ConstantPixelSizeAndBrokenReferencesStayUsable) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // At a constant factor of 2 each design unit covers two pixels, so the canvas is half the
    // screen in each direction.
    scaler->scaleFactor = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(static_cast<RectTransform*>(canvas->transform())->rect().size(), Vector2(640, 360));
    // A zero reference resolution would divide by zero: the canvas stays at 1:1.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(0, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    // So does a zero constant factor.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 0;
    Frames(1);
    // Only a positive scale is required here, not an exact one. The canvas size is the screen
    // divided by the scale, so zero would make the width infinite.
    EXPECT_GT(canvas->scaleFactor(), 0);
    EXPECT_TRUE(std::isfinite(static_cast<RectTransform*>(canvas->transform())->rect().width));
}
