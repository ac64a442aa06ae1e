#pragma once
// What fills a shape: a flat colour, a gradient, or any function of the pixel position.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "tools/assetgen/Rgba.h"

namespace assetgen {

class Canvas;

class Brush {
public:
    using Colouring = std::function<Rgba(float x, float y)>;

    Brush(Rgba solid) : solid_(solid) {}  // NOLINT: a colour is the common brush
    explicit Brush(Colouring colouring) : colouring_(std::move(colouring)) {}

    Rgba operator()(float x, float y) const { return colouring_ ? colouring_(x, y) : solid_; }

    // From c0 at (x0, y0) to c1 at (x1, y1), clamped beyond the ends.
    static Brush Linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1);
    static Brush Vertical(float y0, Rgba top, float y1, Rgba bottom) { return Linear(0, y0, top, 0, y1, bottom); }
    // Colour stops (position 0..1 along the line, colour), sorted by position.
    static Brush Stops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops);
    static Brush Radial(float cx, float cy, float radius, Rgba inner, Rgba outer);
    // Samples another image (nearest pixel) whose top-left corner sits at (x0, y0).
    static Brush Image(std::shared_ptr<const Canvas> image, float x0 = 0, float y0 = 0);

private:
    Rgba solid_;
    Colouring colouring_;
};

}  // namespace assetgen
