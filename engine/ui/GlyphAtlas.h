#pragma once
// One texture holding every glyph the UI has drawn (all fonts and sizes) plus a block of white
// for plain-colour quads, so texts and flat panels share a draw call. Glyphs are rasterised on
// first use. A full atlas doubles (up to 4096 pixels square), then starts over; either way its
// generation changes and texts lay themselves out again.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine::ui {

class FontFace;

struct AtlasGlyph {
    bool empty = true;  // a blank (space): nothing to draw
    int x = 0, y = 0;   // bottom-left texel of the bitmap in the atlas
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // bitmap's top-left from the pen, pixels, y down
};

class GlyphAtlas {
public:
    static GlyphAtlas& Get();

    // The glyph at `pixelSize` pixels per em, rasterised if needed.
    const AtlasGlyph& Glyph(FontFace& face, int glyph, int pixelSize);
    const std::shared_ptr<Texture>& texture();
    // Changes whenever texture coordinates of earlier glyphs stop being valid.
    uint32_t generation() const { return generation_; }
    int size() const { return size_; }
    // Texture coordinates of a texel corner.
    Vector2 UV(float x, float y) const { return Vector2(x / size_, y / size_); }
    // The middle of the white block.
    Vector2 WhiteUV() const { return UV(2, 2); }
    // Uploads new glyphs (the renderer sees a new texture version).
    void Flush();
    // Forgets every glyph (tests).
    void Reset();

private:
    GlyphAtlas();
    void Allocate(int size);
    bool Place(int w, int h, int& x, int& y);
    void Grow();

    int size_ = 0;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> retired_;  // the previous texture, alive while this frame still uses it
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 1;
    bool dirty_ = false;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::ui
