#pragma once
// An image in memory (RGBA, 8 bits per channel, rows bottom-up, as GL
// uploads them) that renderers upload on first use and again after Apply().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
public:
    Texture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Row 0 is the bottom row.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void SetPixels32(const std::vector<Color32>& pixels);  // width*height, bottom row first
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    std::vector<Color32>& MutablePixels() { return pixels_; }
    // Marks the pixels changed; renderers upload them again.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    // True for the stand-in made when a texture was missing.
    bool isPlaceholder = false;

    // PNG or JPEG from the catalogue. A miss (or an undecodable file) logs one warning naming it and
    // gives a visible placeholder (magenta and black checks).
    static std::shared_ptr<Texture> LoadAsset(const std::string& path);
    static std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& fileBytes, const std::string& nameForLog);
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& c);
    static std::shared_ptr<Texture> Placeholder();
    static const std::shared_ptr<Texture>& White();

    // The bilinear mix of the four pixels around (u * width, v * height): pixel centres sit on
    // whole coordinates (no half-pixel offset), neighbours beyond the edge follow wrapMode.
    Color GetPixelBilinear(float u, float v) const;

    // PNG bytes of the image (top row first in the file, as PNG expects).
    std::vector<uint8_t> EncodeToPNG() const;
    // JPEG bytes (RGB, quality 1..100, clamped); alpha is dropped. Empty for an empty image.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    // The engine's fast in-memory compression of a texture that is only displayed from now on.
    // Our renderers upload plain RGBA, so it keeps the pixels as they are and only marks the
    // texture; it exists so callers state the intent.
    void Compress(bool highQuality);
    bool isCompressed() const { return compressed_; }

    // Renderer-owned GPU state; opaque to everything else.
    mutable std::shared_ptr<void> gpuState;

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
    bool compressed_ = false;
};

}  // namespace engine
