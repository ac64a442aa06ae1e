#pragma once
// RIFF WAVE files: PCM 8, 16, 24 or 32 bits and 32-bit float, mono or stereo.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

class WavDecoder {
public:
    static bool LooksLikeWav(const std::vector<uint8_t>& bytes);
    // Nothing, with the reason in `error`, for a file it cannot read.
    static std::optional<PcmData> Decode(const std::vector<uint8_t>& bytes, std::string& error);
};

}  // namespace engine
