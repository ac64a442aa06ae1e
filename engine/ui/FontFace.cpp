/*
 * Wraps stb_truetype to turn font file bytes into glyph indices, advances, kerning and coverage
 * bitmaps. FromBytes must succeed before the rest can be used, and lookups by code point and glyph
 * are cached in the face.
 */
#include "engine/ui/FontFace.h"

#include <atomic>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::ui {

struct FontFace::Info {
    stbtt_fontinfo font;
};

// Defined here because destroying the owned Info needs its complete type.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, const std::string& name) {
    static std::atomic<int> nextId{1};
    if (bytes.size() < 12) return nullptr;
    auto face = std::shared_ptr<FontFace>(new FontFace());
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must be in
    // place before InitFont and stay unchanged for the face's lifetime.
    face->data_ = std::move(bytes);
    face->info_ = std::make_unique<Info>();
    int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info_->font, face->data_.data(), offset)) return nullptr;
    face->name_ = name;
    face->id_ = nextId++;
    int unitsPerEm = 0;
    // head.unitsPerEm: the scale for mapping the em to a size.
    float s = stbtt_ScaleForMappingEmToPixels(&face->info_->font, 1.0f);
    // The scale for a one pixel em is 1 / unitsPerEm, so inverting it and rounding recovers the
    // integer: 0.00048828 gives 2048.
    unitsPerEm = s > 0 ? static_cast<int>(1.0f / s + 0.5f) : 2048;
    face->unitsPerEm_ = static_cast<float>(unitsPerEm > 0 ? unitsPerEm : 2048);
    stbtt_GetFontVMetrics(&face->info_->font, &face->ascent_, &face->descent_, &face->lineGap_);
    face->hasKerning_ = stbtt_GetKerningTableLength(&face->info_->font) > 0 || face->info_->font.gpos != 0;
    return face;
}

int FontFace::GlyphIndex(uint32_t codepoint) {
    auto it = glyphOf_.find(codepoint);
    if (it != glyphOf_.end()) return it->second;
    // Index 0 means the font lacks the character, and that answer is cached too.
    int g = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    glyphOf_.emplace(codepoint, g);
    return g;
}

float FontFace::Advance(int glyph, float size) {
    auto it = advanceOf_.find(glyph);
    int adv;
    if (it != advanceOf_.end()) adv = it->second;
    else {
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&info_->font, glyph, &adv, &lsb);
        // Cached in font units, so one entry serves all sizes.
        advanceOf_.emplace(glyph, adv);
    }
    return adv * Scale(size);
}

float FontFace::Kerning(int left, int right, float size) const {
    // Missing glyphs are never kerned.
    if (!hasKerning_ || left <= 0 || right <= 0) return 0;
    return stbtt_GetGlyphKernAdvance(&info_->font, left, right) * Scale(size);
}

void FontFace::Rasterize(int glyph, float pixelSize, std::vector<uint8_t>& bitmap, int& width, int& height, int& x0,
                         int& y0) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize);
    int ix0, iy0, ix1, iy1;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &ix0, &iy0, &ix1, &iy1);
    // The box is relative to the glyph origin with y pointing down, so y0 is negative for parts
    // above the baseline.
    width = ix1 - ix0;
    height = iy1 - iy0;
    x0 = ix0;
    y0 = iy0;
    // Blank glyphs such as a space give zero size and an empty bitmap.
    if (width <= 0 || height <= 0 || stbtt_IsGlyphEmpty(&info_->font, glyph)) {
        width = height = 0;
        bitmap.clear();
        return;
    }
    // One coverage byte per pixel with no row padding: a 10 by 12 glyph takes 120 bytes.
    bitmap.assign(static_cast<size_t>(width) * height, 0);
    stbtt_MakeGlyphBitmap(&info_->font, bitmap.data(), width, height, width, scale, scale, glyph);
}

}  // namespace engine::ui
