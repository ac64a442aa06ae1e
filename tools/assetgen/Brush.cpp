/*
 * Builds colour functions for gradients and images, which are evaluated later, once for each
 * position asked for. Each function holds copies of its arguments, so a brush can outlive the call
 * that made it.
 */
#include "tools/assetgen/Brush.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

Brush Brush::Linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1) {
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor avoids division by zero when both ends coincide; t is then 0 and c0 fills
    // everything.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return Brush(Colouring([=](float x, float y) {
        // Projects the point onto the line: from (0, 0) to (10, 0), x = 5 gives 50 / 100 = 0.5,
        // whatever y is.
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
        return c0.Mix(c1, t);
    }));
}

Brush Brush::Stops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return Brush(Colouring([=](float x, float y) {
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
        if (stops.empty()) return colours::kClear;
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            // The first stop at or beyond t closes the segment. With stops at 0, 0.5 and 1, t =
            // 0.75 mixes the last two by 0.25 / 0.5 = 0.5.
            if (t <= stops[i].first) {
                const float span = std::max(stops[i].first - stops[i - 1].first, 1e-6f);
                return stops[i - 1].second.Mix(stops[i].second, (t - stops[i - 1].first) / span);
            }
        }
        return stops.back().second;
    }));
}

Brush Brush::Radial(float cx, float cy, float radius, Rgba inner, Rgba outer) {
    return Brush(Colouring([=](float x, float y) {
        const float t = std::clamp(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius, 0.0f, 1.0f);
        return inner.Mix(outer, t);
    }));
}

Brush Brush::Image(std::shared_ptr<const Canvas> image, float x0, float y0) {
    // Capturing the shared pointer keeps the image alive as long as the brush. It must not be
    // null; positions outside the image repeat its edge pixels.
    return Brush(Colouring([image, x0, y0](float x, float y) {
        const int ix = std::clamp(static_cast<int>(std::floor(x - x0)), 0, image->width() - 1);
        const int iy = std::clamp(static_cast<int>(std::floor(y - y0)), 0, image->height() - 1);
        return image->At(ix, iy);
    }));
}

}  // namespace assetgen
