#pragma once
// A decoded PNG for checks on generated pictures: RGBA, top row first. Also reads the size the
// file's header states, independently of the decoder.
#include <cstdint>
#include <optional>
#include <vector>

namespace assetgentest {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class PngImage {
public:
    static std::optional<PngImage> Decode(const std::vector<uint8_t>& bytes);
    // Width and height from the signature and IHDR chunk; nullopt when they are not a PNG's.
    static std::optional<std::pair<int, int>> HeaderSize(const std::vector<uint8_t>& bytes);

    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace assetgentest
