/*
 * Fits the virtual screen into a window, then converts points either way using the resulting scale
 * and picture rectangle.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(float windowWidth, float windowHeight, float virtualWidth, float virtualHeight) {
    Letterbox l;
    // Sizes below 1 are raised to 1, so the scale stays above zero and WindowToVirtual can divide
    // by it.
    l.virtualSize = Vector2(std::max(1.0f, virtualWidth), std::max(1.0f, virtualHeight));
    float ww = std::max(1.0f, windowWidth), wh = std::max(1.0f, windowHeight);
    // The smaller ratio keeps the whole picture inside: 1280x720 in 1000x1000 gives 0.78125, a
    // 1000x562.5 picture with bars of 218.75.
    l.scale = std::min(ww / l.virtualSize.x, wh / l.virtualSize.y);
    float w = l.virtualSize.x * l.scale, h = l.virtualSize.y * l.scale;
    l.picture = Rect((ww - w) * 0.5f, (wh - h) * 0.5f, w, h);
    return l;
}

Vector2 Letterbox::WindowToVirtual(const Vector2& window) const {
    return Vector2((window.x - picture.x) / scale, virtualSize.y - (window.y - picture.y) / scale);
}

Vector2 Letterbox::VirtualToWindow(const Vector2& p) const {
    return Vector2(picture.x + p.x * scale, picture.y + (virtualSize.y - p.y) * scale);
}

}  // namespace engine
