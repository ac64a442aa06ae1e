/*
 * Decodes a whole Ogg Vorbis file in memory into 16-bit samples of one or two channels. Failures
 * return no value and put the reason in error.
 */
#include "engine/audio/VorbisDecoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// The decoder itself: stb_vorbis from libstb-dev, compiled here once.
#include <stb/stb_vorbis.h>

namespace engine {

bool VorbisDecoder::LooksLikeOgg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmData> VorbisDecoder::Decode(const std::vector<uint8_t>& bytes, std::string& error) {
    // stb_vorbis takes the length as an int, so larger input is refused before the cast.
    if (!LooksLikeOgg(bytes) || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || !output || channels < 1 || rate < 1) {
        // The decoder allocates its output with malloc, so each path must free it; freeing null
        // does nothing.
        std::free(output);
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    PcmData out;
    out.channels = channels > 2 ? 2 : channels;
    out.frequency = rate;
    // Source and target have different strides when channels are dropped: with six channels, frame
    // 2 is read from 12 and 13 and stored at 4 and 5.
    out.samples.resize(static_cast<size_t>(frames) * out.channels);
    for (size_t f = 0; f < static_cast<size_t>(frames); ++f)
        for (int c = 0; c < out.channels; ++c) out.samples[f * out.channels + c] = output[f * channels + c];
    std::free(output);
    return out;
}

}  // namespace engine
