#pragma once
// One TrueType face (stb_truetype): metrics, advances, kerning and glyph bitmaps. Sizes are em
// sizes: a 14 unit font has an em of 14 units.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class FontFace {
public:
    // nullptr when the bytes are not a font stb_truetype can read.
    static std::shared_ptr<FontFace> FromBytes(std::vector<uint8_t> bytes, const std::string& name);
    ~FontFace();

    int id() const { return id_; }
    const std::string& name() const { return name_; }

    // Glyph index of a code point (0, the missing-glyph box, when the face lacks it).
    int GlyphIndex(uint32_t codepoint);
    float Scale(float size) const { return size / unitsPerEm_; }
    float Ascent(float size) const { return ascent_ * Scale(size); }
    float Descent(float size) const { return descent_ * Scale(size); }  // negative
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }
    float Advance(int glyph, float size);
    float Kerning(int left, int right, float size) const;

    // The glyph's coverage at `pixelSize` pixels per em, rows top first. x0, y0: offset of the
    // bitmap's top-left from the pen on the baseline (y grows downwards). Empty for blanks.
    void Rasterize(int glyph, float pixelSize, std::vector<uint8_t>& bitmap, int& width, int& height, int& x0,
                   int& y0) const;

private:
    FontFace() = default;
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<uint8_t> data_;
    std::string name_;
    int id_ = 0;
    float unitsPerEm_ = 2048;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasKerning_ = false;
    std::unordered_map<uint32_t, int> glyphOf_;
    std::unordered_map<int, int> advanceOf_;  // in font units
};

}  // namespace engine::ui
