#pragma once
// Ogg Vorbis files, decoded whole (stb_vorbis). Streams of more than two channels keep the first two.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

class VorbisDecoder {
public:
    static bool LooksLikeOgg(const std::vector<uint8_t>& bytes);
    static std::optional<PcmData> Decode(const std::vector<uint8_t>& bytes, std::string& error);
};

}  // namespace engine
