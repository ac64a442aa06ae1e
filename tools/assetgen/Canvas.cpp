/*
 * Composites colours into a premultiplied pixel array and converts it to straight 8-bit RGBA at
 * the end. Shapes reach the pixels through coverage, brush colour and blending, so later calls lie
 * over earlier ones. Colours passed in and read back have straight alpha; only the stored array
 * and canvas-to-canvas drawing work premultiplied.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// A zero or negative size becomes 1, so there is at least one pixel.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

void Canvas::Clear(Rgba c) {
    const Rgba pre{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    std::fill(pixels_.begin(), pixels_.end(), pre);
}

void Canvas::Blend(size_t index, Rgba src, float alpha) {
    // Coverage and the colour's own alpha combine into one weight. White at 0.5 over opaque black
    // gives 0.5 grey, with alpha 0.5 + 1 * 0.5 = 1.
    const float a = std::clamp(src.a * alpha, 0.0f, 1.0f);
    if (a <= 0) return;
    Rgba& d = pixels_[index];
    const float keep = 1.0f - a;
    d.r = src.r * a + d.r * keep;
    d.g = src.g * a + d.g * keep;
    d.b = src.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

void Canvas::Fill(const Shape& shape, const Brush& brush, float softness, float opacity) {
    const float soft = std::max(softness, 0.01f);
    // The ramp reaches half the softness beyond the outline, so the box must grow or blurred edges
    // would be cut off.
    const Bounds b = shape.bounds().Expanded(soft + 1.0f);
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(b.x1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(b.y1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The shape yields a signed distance, negative inside. With softness 4, a distance of
            // -2 gives full coverage, 0 gives half and 2 gives none.
            const float coverage = std::clamp(0.5f - shape(px, py) / soft, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Blend(static_cast<size_t>(y) * width_ + x, brush(px, py), coverage * opacity);
        }
    }
}

// Draws straight away, so call it before filling the shape that should lie on top.
void Canvas::Shadow(const Shape& shape, float dx, float dy, float blur, Rgba colour) {
    Fill(shape.Translated(dx, dy), colour, blur);
}

void Canvas::Generate(const std::function<Rgba(float x, float y)>& colourAt) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            Set(x, y, colourAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
}

void Canvas::Draw(const Canvas& other, float opacity) {
    // A canvas of another size is ignored without notice.
    if (other.width_ != width_ || other.height_ != height_) return;
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& s = other.pixels_[i];
        if (s.a <= 0) continue;
        const float a = s.a * opacity;
        const float keep = 1.0f - a;
        Rgba& d = pixels_[i];
        // The source is already premultiplied, so it is scaled by opacity only; using `a` here
        // would apply its alpha twice.
        d.r = s.r * opacity + d.r * keep;
        d.g = s.g * opacity + d.g * keep;
        d.b = s.b * opacity + d.b * keep;
        d.a = a + d.a * keep;
    }
}

Rgba Canvas::At(int x, int y) const {
    // There is no bounds check; callers must keep x and y inside the canvas.
    const Rgba& p = pixels_[static_cast<size_t>(y) * width_ + x];
    // Avoids dividing by an alpha near zero, at the cost of dropping the colour of such pixels.
    if (p.a <= 1e-6f) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Set(int x, int y, Rgba c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    pixels_[static_cast<size_t>(y) * width_ + x] = {c.r * a, c.g * a, c.b * a, a};
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(pixels_.size() * 4, 0);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    auto alphaByte = [&](size_t i) { return byte(pixels_[i].a); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        const uint8_t alpha = alphaByte(i);
        // Decided on the rounded byte, so a faint alpha that rounds to 0 counts as transparent in
        // both passes.
        if (alpha == 0) continue;
        out[i * 4 + 0] = byte(p.r / p.a);
        out[i * 4 + 1] = byte(p.g / p.a);
        out[i * 4 + 2] = byte(p.b / p.a);
        out[i * 4 + 3] = alpha;
    }
    // Transparent pixels next to visible ones take their neighbours' colour, so bilinear
    // filtering does not pull dark fringes into sprite edges; the rest stay zero (small files).
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            if (out[i * 4 + 3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const size_t j = static_cast<size_t>(ny) * width_ + nx;
                    // Only pixels that were visible from the start lend colour, so it spreads by
                    // one pixel and does not creep on from filled ones.
                    if (alphaByte(j) == 0) continue;
                    r += out[j * 4 + 0];
                    g += out[j * 4 + 1];
                    b += out[j * 4 + 2];
                    ++n;
                }
            }
            if (n == 0) continue;
            // A whole-number average, so 200 and 101 give 150. Alpha is left at 0 and the pixel
            // stays invisible.
            out[i * 4 + 0] = static_cast<uint8_t>(r / n);
            out[i * 4 + 1] = static_cast<uint8_t>(g / n);
            out[i * 4 + 2] = static_cast<uint8_t>(b / n);
        }
    }
    return out;
}

}  // namespace assetgen
