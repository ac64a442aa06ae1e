/*
 * Holds an image as a flat array of pixels, bottom row first, and converts it from and to image
 * files through stb. Loading finds the file, reads its bytes and hands them to Decode; a failure
 * at any of these steps ends in a placeholder, so callers get a texture either way. Files run top
 * row first, so decoding and both encoders reverse the row order. Pixel writes leave the version
 * counter alone, so Apply() must follow them before renderers see the change.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Needs a size above zero, since it divides by it; GetPixel32 returns early for empty images. In
// C++ the remainder keeps the sign of v, so with size 8 in Repeat mode -1 gives -1 and is lifted
// to 7, while 9 gives 1. In the other mode -1 becomes 0 and 9 becomes 7.
int WrapCoordinate(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        int r = v % size;
        return r < 0 ? r + size : r;
    }
    return std::clamp(v, 0, size - 1);
}

// Guards against absurd sizes (negative, or more pixels than memory could hold).
int SaneSize(int v) { return std::clamp(v, 0, 16384); }

}  // namespace

// The pixel count uses the already limited members, not the arguments, which works because width_
// and height_ are declared before pixels_. A negative side becomes 0 and yields an empty image.
// New pixels are transparent black.
Texture::Texture(int width, int height)
    : width_(SaneSize(width)), height_(SaneSize(height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

// Coordinates outside the image are legal here and follow wrapMode, which GetPixelBilinear relies
// on for its neighbours. An empty image reads as transparent black.
Color32 Texture::GetPixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color32(0, 0, 0, 0);
    x = WrapCoordinate(x, width_, wrapMode);
    y = WrapCoordinate(y, height_, wrapMode);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Color Texture::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }

// Unlike reading, writing does not wrap: a coordinate outside the image is ignored.
void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = static_cast<Color32>(c);
}

// The count must match exactly; otherwise the image keeps its old pixels and a warning is logged.
void Texture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Warning("SetPixels32 on texture '" + name() + "': " + std::to_string(pixels.size()) +
                     " pixels given for a " + std::to_string(width_) + "x" + std::to_string(height_) + " image");
        return;
    }
    pixels_ = pixels;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& path) {
    auto file = Resources::Find(path, {".png", ".jpg", ".jpeg"});
    if (!file) {
        Log::Warning("Texture not found: " + path);
        return Placeholder();
    }
    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail bit without the end-of-file bit, so it is caught
    // here. An empty but readable file passes and is reported by Decode.
    if (!in && !in.eof()) {
        Log::Warning("Texture could not be read: " + path);
        return Placeholder();
    }
    return Decode(bytes, path);
}

std::shared_ptr<Texture> Texture::Decode(const std::vector<uint8_t>& fileBytes, const std::string& nameForLog) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = nullptr;
    // stb takes the length as an int, so larger inputs are not handed over. The final 4 asks for
    // RGBA whatever the file holds, which the row copy below depends on.
    if (!fileBytes.empty() && fileBytes.size() <= static_cast<size_t>(INT32_MAX))
        data = stbi_load_from_memory(fileBytes.data(), static_cast<int>(fileBytes.size()), &w, &h, &channels, 4);
    // The limit matches SaneSize. Without it the constructor would shrink the texture and the loop
    // below would write w by h pixels past its end.
    if (!data || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        const char* reason = data ? "image too large" : (fileBytes.empty() ? "empty file" : stbi_failure_reason());
        if (data) stbi_image_free(data);
        Log::Warning("Texture could not be decoded: " + nameForLog + " (" + (reason ? reason : "unknown") + ")");
        return Placeholder();
    }
    auto t = std::make_shared<Texture>(w, h);
    // Files store the top row first; textures keep the bottom row first.
    auto& px = t->MutablePixels();
    // With h = 3, texture row 0 takes file row 2, row 1 takes row 1 and row 2 takes row 0. The raw
    // copy needs Color32 to be four bytes in r, g, b, a order.
    for (int y = 0; y < h; ++y) {
        const stbi_uc* src = data + static_cast<size_t>(h - 1 - y) * w * 4;
        std::memcpy(&px[static_cast<size_t>(y) * w], src, static_cast<size_t>(w) * 4);
    }
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& c) {
    auto t = std::make_shared<Texture>(width, height);
    std::fill(t->pixels_.begin(), t->pixels_.end(), static_cast<Color32>(c));
    return t;
}

std::shared_ptr<Texture> Texture::Placeholder() {
    // A fresh one each time: the catalogue names each stand-in after the path it replaces.
    constexpr int kSize = 64, kCheck = 8;
    auto t = std::make_shared<Texture>(kSize, kSize);
    // Each check is 8 pixels wide, giving 8 by 8 checks. Pixel (0, 0) is magenta, (8, 0) is black
    // because 1 + 0 is odd, and (8, 8) is magenta again.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            t->pixels_[y * kSize + x] =
                ((x / kCheck + y / kCheck) % 2 == 0) ? Color32(255, 0, 255, 255) : Color32(0, 0, 0, 255);
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Repeat;
    t->isPlaceholder = true;
    return t;
}

// Built on the first call and shared by all callers, so changing its pixels or modes would show
// everywhere it is used.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Solid(4, 4, Color::white());
    return white;
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color(0, 0, 0, 0);
    const float fx = u * static_cast<float>(width_), fy = v * static_cast<float>(height_);
    // Floor, not truncation, keeps the fraction in 0..1 for negative coordinates: -0.25 gives
    // pixel -1 with weight 0.75 towards pixel 0. At width 4, u = 0.625 gives 2.5, an even mix of
    // columns 2 and 3.
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    // Far outside the image the coordinates are clamped before the cast so it cannot overflow.
    const int x0 = static_cast<int>(std::clamp(x0f, -1e6f, 1e6f)), y0 = static_cast<int>(std::clamp(y0f, -1e6f, 1e6f));
    const Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    const Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    auto mix = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    return mix(mix(c00, c10, tx), mix(c01, c11, tx), ty);
}

void Texture::Compress(bool) { compressed_ = true; }

std::vector<uint8_t> Texture::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        const Color32* src = &pixels_[static_cast<size_t>(height_ - 1 - y) * width_];
        uint8_t* dst = &rows[static_cast<size_t>(y) * width_ * 3];
        for (int x = 0; x < width_; ++x) {
            dst[3 * x] = src[x].r;
            dst[3 * x + 1] = src[x].g;
            dst[3 * x + 2] = src[x].b;
        }
    }
    // The writer may deliver its output in several pieces, so each one is appended to the vector
    // passed as context.
    auto append = [](void* context, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<uint8_t*>(data);
        v->insert(v->end(), bytes, bytes + size);
    };
    // On failure the partial output is dropped, so an empty result means no image was produced.
    if (!stbi_write_jpg_to_func(append, &out, width_, height_, 3, rows.data(), std::clamp(quality, 1, 100))) out.clear();
    return out;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&rows[static_cast<size_t>(y) * width_ * 4], &pixels_[static_cast<size_t>(height_ - 1 - y) * width_],
                    static_cast<size_t>(width_) * 4);
    auto append = [](void* context, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<uint8_t*>(data);
        v->insert(v->end(), bytes, bytes + size);
    };
    // The last argument is the row stride in bytes; the rows are packed without padding.
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, rows.data(), width_ * 4)) out.clear();
    return out;
}

}  // namespace engine
