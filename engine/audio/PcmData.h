#pragma once
// Decoded sound: interleaved signed 16-bit samples.
#include <cstdint>
#include <vector>

namespace engine {

struct PcmData {
    int channels = 0;
    int frequency = 0;
    std::vector<int16_t> samples;  // frames * channels
    int frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
};

}  // namespace engine
