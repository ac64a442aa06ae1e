/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, using helpers that
 * append each number low byte first, as RIFF requires, whatever the host's byte order.
 */
#include "tools/assetgen/WavFile.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void U16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavFile::Encode(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    Tag(out, "RIFF");
    // Counts the bytes after this field: 36 more of header plus the samples, so 100 samples give
    // 236. Empty input leaves just the header.
    U32(out, 36 + dataBytes);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    U32(out, 16);
    U16(out, 1);  // PCM
    U16(out, 1);  // mono
    U32(out, static_cast<uint32_t>(sampleRate));
    U32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    U16(out, 2);                                      // block align
    U16(out, 16);                                     // bits per sample
    Tag(out, "data");
    U32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps loud samples from wrapping round in int16. -1 becomes -32767, and
        // 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        U16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

}  // namespace assetgen
