/*
 * Turns PNG bytes into RGBA pixels through stb_image, and separately reads the stated size
 * straight from the header bytes. The two paths share no parsing, so a test can hold one against
 * the other. Both report bad input as nullopt.
 */
#include "tests/tools/assetgen/PngImage.h"

// Private to this file: the game's own image code has its own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace assetgentest {

std::optional<PngImage> PngImage::Decode(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes;
    // `channels` only receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    PngImage img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = {data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]};
    stbi_image_free(data);
    return img;
}

std::optional<std::pair<int, int>> PngImage::HeaderSize(const std::vector<uint8_t>& b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 8 signature bytes plus a 25-byte IHDR chunk: length 4, type 4, data 13, CRC 4. That puts the
    // type at 12, the width at 16 and the height at 20.
    if (b.size() < 33) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (b[i] != kSignature[i]) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    // PNG numbers are big-endian: 00 00 02 00 is 512.
    auto be32 = [&](size_t at) {
        return static_cast<int>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                                uint32_t(b[at + 3]));
    };
    return std::make_pair(be32(16), be32(20));
}

}  // namespace assetgentest
