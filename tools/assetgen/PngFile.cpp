#include "tools/assetgen/PngFile.h"

#include "tools/assetgen/Canvas.h"

// The functions stay private to this file, so the tool (and tests that link it beside the game's
// own image code) never sees two definitions.
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> PngFile::Encode(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return out;
    // Set once, before any thread encodes.
    static const bool configured = [] {
        stbi_write_png_compression_level = 9;
        return true;
    }();
    (void)configured;
    if (!stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
    return out;
}

std::vector<uint8_t> PngFile::Encode(const Canvas& canvas) {
    return Encode(canvas.ToRgba8(), canvas.width(), canvas.height());
}

}  // namespace assetgen
