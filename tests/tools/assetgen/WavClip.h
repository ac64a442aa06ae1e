#pragma once
// A WAV file parsed chunk by chunk (RIFF), for checks on generated sounds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgentest {

class WavClip {
public:
    // nullopt, with the reason in `error`, when the bytes are not a well-formed PCM WAV.
    static std::optional<WavClip> Parse(const std::vector<uint8_t>& bytes, std::string& error);

    int format = 0, channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::vector<float> samples;  // first channel, -1..1
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

}  // namespace assetgentest
