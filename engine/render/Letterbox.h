#pragma once
// Where the virtual screen sits in a window of another size: scaled uniformly to fit, centred, with
// bars on the two sides that are left over. Window coordinates have their origin at the top left
// with y down (as SDL reports them); virtual-screen coordinates at the bottom left with y up.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Letterbox {
    // The picture's rectangle in window coordinates (top-left origin).
    Rect picture;
    float scale = 1;  // window pixels per virtual pixel
    Vector2 virtualSize;

    static Letterbox Fit(float windowWidth, float windowHeight, float virtualWidth, float virtualHeight);

    // A window point to the virtual screen (points over the bars land outside 0..size).
    Vector2 WindowToVirtual(const Vector2& window) const;
    Vector2 VirtualToWindow(const Vector2& point) const;
};

}  // namespace engine
