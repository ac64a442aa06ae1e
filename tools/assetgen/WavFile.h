#pragma once
// 16-bit PCM mono WAV encoding of generated sounds.
#include <cstdint>
#include <vector>

namespace assetgen {

class WavFile {
public:
    // Samples in -1..1 (clamped), rounded to 16 bits.
    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
};

}  // namespace assetgen
