// Fitting the virtual screen into windows of other shapes, and mapping points both ways.
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using namespace engine;

TEST(LetterboxTest, FitsCentredWithBarsOnTheSpareSides) {
    struct Case {
        float windowW, windowH;
        Rect picture;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}, 1},
        {1920, 1080, {0, 0, 1920, 1080}, 1.5f},
        {1280, 1280, {0, 280, 1280, 720}, 1},   // bars above and below
        {2560, 720, {640, 0, 1280, 720}, 1},    // bars left and right
        {640, 480, {0, 60, 640, 360}, 0.5f},
    };
    for (const Case& c : cases) {
        Letterbox l = Letterbox::Fit(c.windowW, c.windowH, 1280, 720);
        EXPECT_EQ(l.picture, c.picture) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(l.scale, c.scale);
    }
}

TEST(LetterboxTest, WindowPointsMapToVirtualPixelsWithYUp) {
    Letterbox l = Letterbox::Fit(1280, 1280, 1280, 720);
    struct Case {
        Vector2 window, screen;
    };
    const Case cases[] = {
        {{0, 280}, {0, 720}},          // top left of the picture
        {{1280, 1000}, {1280, 0}},     // bottom right
        {{640, 640}, {640, 360}},      // centre
        {{640, 100}, {640, 900}},      // over the top bar: above the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(l.WindowToVirtual(c.window), c.screen) << c.window;
        EXPECT_EQ(l.VirtualToWindow(c.screen), c.window) << c.screen;
    }
}

TEST(LetterboxTest, DegenerateSizesDoNotDivideByZero) {
    Letterbox l = Letterbox::Fit(0, 0, 0, 0);
    EXPECT_GT(l.scale, 0);
    Vector2 p = l.WindowToVirtual(Vector2(5, 5));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
