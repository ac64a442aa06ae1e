/*
 * Decodes a RIFF WAVE file held in memory into 16-bit samples. Decode walks the chunks in order,
 * remembers the format chunk, skips unknown ones and converts the first data chunk according to
 * that format. It takes mono or stereo in 8, 16, 24 or 32-bit PCM or 32-bit float, and returns no
 * value with a reason in error for the rest.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift, as a high byte shifted by 24 would not fit a signed
    // int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

int16_t FloatToPcm(float f) {
    // NaN would pass through the clamp and has no integer value, so it becomes silence, as do
    // infinities.
    if (!std::isfinite(f)) return 0;
    f = std::clamp(f, -1.0f, 1.0f);
    // Scaling is symmetric: -1 gives -32767, 1 gives 32767 and 0.5 rounds to 16384.
    return static_cast<int16_t>(std::lround(f * 32767.0f));
}

}  // namespace

bool WavDecoder::LooksLikeWav(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::optional<PcmData> WavDecoder::Decode(const std::vector<uint8_t>& bytes, std::string& error) {
    if (!LooksLikeWav(bytes)) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    // The first chunk follows the 12 bytes of RIFF tag, size and WAVE tag.
    size_t pos = 12;
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        // Held in 64 bits so that adding a size near 4 GiB to the position cannot wrap.
        uint64_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        uint64_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) {
                error = "broken format chunk";
                return std::nullopt;
            }
            const uint8_t* f = data + body;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                // The extension with the sub-format lies within the first 40 bytes, so a shorter
                // chunk cannot be read that far.
                if (chunkSize < 40) {
                    error = "broken extensible format chunk";
                    return std::nullopt;
                }
                format = U16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "sound data before its format";
                return std::nullopt;
            }
            if (channels < 1 || channels > 2) {
                error = "unsupported channel count " + std::to_string(channels);
                return std::nullopt;
            }
            if (rate < 1 || rate > 384000) {
                error = "unsupported sample rate " + std::to_string(rate);
                return std::nullopt;
            }
            const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = format == kFormatFloat && bits == 32;
            if (!pcm && !flt) {
                error = "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
                return std::nullopt;
            }
            const int bytesPerSample = bits / 8;
            // Besides catching contradictory headers, this ensures blockAlign is not zero for the
            // division below.
            if (blockAlign != channels * bytesPerSample) {
                error = "inconsistent block size";
                return std::nullopt;
            }
            // Streamed files may give a larger (or unknown) size: take what is there.
            uint64_t length = std::min<uint64_t>(chunkSize, available);
            // An incomplete last frame is dropped: 10 bytes with 4-byte frames give 2 frames.
            size_t frames = static_cast<size_t>(length / blockAlign);
            PcmData out;
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
            out.samples.resize(frames * channels);
            const uint8_t* s = data + body;
            for (size_t i = 0; i < out.samples.size(); ++i, s += bytesPerSample) {
                int16_t v = 0;
                if (flt) {
                    float f;
                    // Copied rather than cast, because the bytes need not be aligned for a float.
                    std::memcpy(&f, s, 4);
                    v = FloatToPcm(f);
                } else if (bits == 8) {
                    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255
                    // becomes 32512.
                    v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8);
                } else {
                    // Little-endian signed; keep the top 16 bits.
                    v = static_cast<int16_t>(U16(s + bytesPerSample - 2));
                }
                out.samples[i] = v;
            }
            return out;
        }
        // Chunks are padded to an even length, so a body of 5 bytes starting at 20 is followed by
        // the next chunk at 26.
        uint64_t next = body + chunkSize + (chunkSize & 1);
        if (next > size) break;
        pos = static_cast<size_t>(next);
    }
    error = haveFormat ? "no sound data" : "no format chunk";
    return std::nullopt;
}

}  // namespace engine
