#pragma once
// An RGBA image being drawn: shapes filled with brushes, with smooth edges, composited "over".
// Pixels are kept premultiplied so soft edges and shadows blend without dark fringes.
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/assetgen/Brush.h"
#include "tools/assetgen/Rgba.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(Rgba colour);
    // Fills the shape; `softness` is the width in pixels of the edge ramp (1 = crisp, larger =
    // blurred, for shadows and glows).
    void Fill(const Shape& shape, const Brush& brush, float softness = 1.0f, float opacity = 1.0f);
    // A soft drop shadow of the shape, offset by (dx, dy).
    void Shadow(const Shape& shape, float dx, float dy, float blur, Rgba colour);
    // Sets every pixel from a function of its centre (textures built pixel by pixel).
    void Generate(const std::function<Rgba(float x, float y)>& colourAt);
    // Composites another canvas of the same size over this one.
    void Draw(const Canvas& other, float opacity = 1.0f);

    Rgba At(int x, int y) const;  // straight alpha
    void Set(int x, int y, Rgba colour);

    // 8-bit RGBA, top row first (PNG order).
    std::vector<uint8_t> ToRgba8() const;

private:
    void Blend(size_t index, Rgba src, float alpha);
    int width_, height_;
    std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace assetgen
