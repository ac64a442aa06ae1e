#pragma once
// PNG encoding of generated images (stb_image_write, compiled privately into this tool).
#include <cstdint>
#include <vector>

namespace assetgen {

class Canvas;

class PngFile {
public:
    // 8-bit RGBA, top row first. Empty on failure.
    static std::vector<uint8_t> Encode(const std::vector<uint8_t>& rgba, int width, int height);
    static std::vector<uint8_t> Encode(const Canvas& canvas);
};

}  // namespace assetgen
