/*
 * Serves glyph bitmaps from one shared texture. Glyph looks an entry up by face, glyph and pixel
 * size; on a miss it rasterises the bitmap, reserves a spot with Place and writes the coverage
 * into the texture's pixels. Those pixels go out in one upload when Flush runs, however many
 * glyphs were added. When Place finds no room, Grow starts a fresh texture and raises the
 * generation, so coordinates and entry references obtained earlier must be fetched again.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/ui/FontFace.h"

namespace engine::ui {

namespace {
constexpr int kStartSize = 1024;
constexpr int kMaxSize = 4096;
// Keeps a gap between neighbours so that bilinear sampling at a glyph's edge does not pick up the
// next one.
constexpr int kPad = 1;
constexpr int kWhite = 4;
}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas* atlas = new GlyphAtlas();
    return *atlas;
}

GlyphAtlas::GlyphAtlas() = default;

void GlyphAtlas::Allocate(int size) {
    size_ = size;
    texture_ = std::make_shared<Texture>(size, size);
    auto& px = texture_->MutablePixels();
    // The background is transparent white, not black, so filtering at glyph edges blends alpha and
    // leaves the colour alone.
    px.assign(static_cast<size_t>(size) * size, Color32(255, 255, 255, 0));
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x) px[static_cast<size_t>(y) * size + x] = Color32(255, 255, 255, 255);
    texture_->filterMode = FilterMode::Bilinear;
    texture_->wrapMode = TextureWrapMode::Clamp;
    texture_->Apply();
    // The white block opens the first shelf, so the first glyph lands at x = 5, y = 0.
    shelfX_ = kWhite + kPad;
    shelfY_ = 0;
    shelfHeight_ = kWhite + kPad;
    dirty_ = false;
}

const std::shared_ptr<Texture>& GlyphAtlas::texture() {
    if (!texture_) Allocate(kStartSize);
    return texture_;
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    retired_.reset();
    Allocate(kStartSize);
    ++generation_;
}

// Fills shelves left to right and stacks them by their tallest entry. In a 1024 atlas with shelfX_
// at 1000, a glyph 30 wide needs 1031 and so opens a new shelf.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (shelfX_ + w + kPad > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > size_ || w + kPad > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h + kPad);
    return true;
}

void GlyphAtlas::Grow() {
    // Every glyph is placed again on the next layout; texts notice the generation.
    glyphs_.clear();
    // Holds a single texture: a second growth releases the one kept by the first.
    retired_ = texture_;
    Allocate(size_ < kMaxSize ? size_ * 2 : kMaxSize);
    ++generation_;
}

const AtlasGlyph& GlyphAtlas::Glyph(FontFace& face, int glyph, int pixelSize) {
    if (!texture_) Allocate(kStartSize);
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // Face id from bit 44, glyph in 28 bits, size in the low 12, which the clamp to 1024 keeps
    // within range. Glyph 5 at size 16 gives 20480 + 16 in the low bits.
    uint64_t key = (static_cast<uint64_t>(face.id()) << 44) | (static_cast<uint64_t>(glyph & 0xFFFFFFF) << 12) |
                   static_cast<uint64_t>(pixelSize & 0xFFF);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    int w = 0, h = 0;
    face.Rasterize(glyph, static_cast<float>(pixelSize), scratch_, w, h, g.offsetX, g.offsetY);
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!Place(w, h, x, y)) {
            Grow();
            // The blank entry is cached, so asking for this glyph again does not trigger another
            // Grow.
            if (!Place(w, h, x, y)) return glyphs_.emplace(key, AtlasGlyph()).first->second;  // larger than the atlas
        }
        auto& px = texture_->MutablePixels();
        // Bitmap rows run top first; texture rows bottom first.
        for (int row = 0; row < h; ++row) {
            // With y = 20 and h = 10, bitmap row 0 goes to texture row 29 and row 9 to row 20.
            int ty = y + (h - 1 - row);
            Color32* dst = &px[static_cast<size_t>(ty) * size_ + x];
            const uint8_t* src = &scratch_[static_cast<size_t>(row) * w];
            for (int col = 0; col < w; ++col) dst[col] = Color32(255, 255, 255, src[col]);
        }
        g.empty = false;
        g.x = x;
        g.y = y;
        g.width = w;
        g.height = h;
        dirty_ = true;
    }
    return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::Flush() {
    if (dirty_ && texture_) texture_->Apply();
    dirty_ = false;
}

}  // namespace engine::ui
