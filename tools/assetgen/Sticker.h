#pragma once
// The game's icon look: a shape with a soft drop shadow, a dark outline and a glossy top, like
// a sticker on the screen.
#include "tools/assetgen/Canvas.h"

namespace assetgen {

struct StickerStyle {
    Brush fill = colours::kWhite;
    Rgba outline = colours::kInk;
    float outlineWidth = 0;      // 0: no outline
    float shadowOffset = 3;      // straight down
    float shadowBlur = 5;
    Rgba shadow = {0, 0, 0, 0.30f};
    float gloss = 0;             // opacity of the highlight on the upper part
};

class Sticker {
public:
    static void Draw(Canvas& canvas, const Shape& shape, const StickerStyle& style);
    // The highlight alone: the upper band of the shape lightened.
    static void Gloss(Canvas& canvas, const Shape& shape, float opacity);
};

}  // namespace assetgen
