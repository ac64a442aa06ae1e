/*
 * Parses the bytes of a WAV file into its format fields and float samples, checking that the sizes
 * in the file agree with each other. Parse checks the RIFF header, then walks the chunks in file
 * order, using "fmt " and "data" and stepping over others. The format has to come first, because
 * decoding the samples depends on it. On failure the result is nullopt and `error` holds the
 * reason.
 */
#include "tests/tools/assetgen/WavClip.h"

namespace assetgentest {
namespace {

// Little-endian: 22 56 00 00 in hex is 22050. U32 and U16 don't check bounds, so the caller must;
// Tag checks its own.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return b.size() >= at + 4 && b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

}  // namespace

std::optional<WavClip> WavClip::Parse(const std::vector<uint8_t>& b, std::string& error) {
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
        error = "not RIFF/WAVE";
        return std::nullopt;
    }
    // The RIFF size leaves out the first 8 bytes, so a file of 144 bytes must state 136.
    if (U32(b, 4) != b.size() - 8) {
        error = "RIFF size " + std::to_string(U32(b, 4)) + " but file holds " + std::to_string(b.size() - 8);
        return std::nullopt;
    }
    WavClip clip;
    bool haveFormat = false, haveData = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        // Checked before the body is read, so the reads below stay inside the buffer.
        if (body + size > b.size()) {
            error = "chunk runs past the end";
            return std::nullopt;
        }
        if (Tag(b, at, "fmt ")) {
            if (size < 16) {
                error = "short fmt chunk";
                return std::nullopt;
            }
            clip.format = U16(b, body);
            clip.channels = U16(b, body + 2);
            clip.sampleRate = static_cast<int>(U32(b, body + 4));
            const uint32_t byteRate = U32(b, body + 8);
            const uint16_t align = U16(b, body + 12);
            clip.bitsPerSample = U16(b, body + 14);
            // For 16-bit mono at 22050 Hz, align must be 2 and the byte rate 44100.
            if (align != clip.channels * clip.bitsPerSample / 8 || byteRate != static_cast<uint32_t>(clip.sampleRate) * align) {
                error = "inconsistent fmt chunk";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat || clip.bitsPerSample != 16 || clip.channels < 1) {
                error = "data before a 16-bit fmt chunk";
                return std::nullopt;
            }
            const size_t frame = 2u * clip.channels;
            if (size % frame != 0) {
                error = "data size not whole frames";
                return std::nullopt;
            }
            // Dividing by 32768 maps -32768 to -1 and 32767 to just under 1. Channels stay
            // interleaved.
            for (size_t i = 0; i + frame <= size; i += frame)
                clip.samples.push_back(static_cast<int16_t>(U16(b, body + i)) / 32768.0f);
            haveData = true;
        }
        // Chunks start at even offsets and the stated size leaves out the padding byte, so a body
        // of 5 bytes advances by 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        error = "missing fmt or data chunk";
        return std::nullopt;
    }
    return clip;
}

}  // namespace assetgentest
