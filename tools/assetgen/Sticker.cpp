/*
 * Paints a shape as layers from back to front, shadow, outline, fill and gloss, skipping each one
 * that the style turns off except the fill.
 */
#include "tools/assetgen/Sticker.h"

namespace assetgen {

void Sticker::Draw(Canvas& canvas, const Shape& shape, const StickerStyle& style) {
    const Shape outer = style.outlineWidth > 0 ? shape.Grown(style.outlineWidth) : shape;
    if (style.shadow.a > 0 && (style.shadowOffset > 0 || style.shadowBlur > 1))
        canvas.Shadow(outer, 0, style.shadowOffset, style.shadowBlur, style.shadow);
    if (style.outlineWidth > 0) canvas.Fill(outer, style.outline);
    canvas.Fill(shape, style.fill);
    if (style.gloss > 0) Gloss(canvas, shape, style.gloss);
}

void Sticker::Gloss(Canvas& canvas, const Shape& shape, float opacity) {
    const Bounds& b = shape.bounds();
    const float h = b.y1 - b.y0;
    // For a shape 100 tall the band keeps 8 clear of the edge, ends 48 below the top and fades
    // towards 15% of the opacity.
    const float inset = h * 0.08f;
    // The upper part of the shape, pulled in from the edge, fading out downwards.
    const Shape band = shape.Grown(-inset).Intersected(Shape::HalfPlane(0, 1, b.y0 + h * 0.48f));
    canvas.Fill(band, Brush::Vertical(b.y0, colours::kWhite.WithAlpha(opacity), b.y0 + h * 0.5f,
                                      colours::kWhite.WithAlpha(opacity * 0.15f)),
                1.5f);
}

}  // namespace assetgen
