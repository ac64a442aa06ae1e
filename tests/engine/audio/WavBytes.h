#pragma once
// WAV file bytes for tests: any supported encoding, and a helper that writes a silent clip of a
// given length into an asset folder.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavFormat {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    bool extensible = false;
    bool oddChunkBeforeData = false;
};

// A WAV file whose samples are `values` (in [-1, 1]) in the given encoding.
inline std::vector<uint8_t> MakeWav(const WavFormat& s, const std::vector<float>& values) {
    std::vector<uint8_t> data;
    for (float v : values) {
        if (s.format == 3) {
            uint32_t u;
            std::memcpy(&u, &v, 4);
            Put32(data, u);
        } else if (s.bits == 8) {
            data.push_back(static_cast<uint8_t>(128 + static_cast<int>(v * 127)));
        } else {
            int32_t i = static_cast<int32_t>(v * 32767) << (s.bits - 16);
            for (int k = 0; k < s.bits / 8; ++k) data.push_back((i >> (8 * k)) & 0xFF);
        }
    }
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    if (s.oddChunkBeforeData) {
        PutTag(b, "LIST");
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size: one pad byte
    }
    PutTag(b, "fmt ");
    Put32(b, s.extensible ? 40 : 16);
    Put16(b, s.extensible ? 0xFFFE : s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.rate * s.channels * s.bits / 8);
    Put16(b, s.channels * s.bits / 8);
    Put16(b, s.bits);
    if (s.extensible) {
        Put16(b, 22);
        Put16(b, s.bits);
        Put32(b, 0);
        Put16(b, s.format);  // sub-format GUID, first two bytes
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}



// A 16-bit mono WAV of `seconds` at 1000 Hz at `path` (folders made as needed).
inline void WriteSilentWav(const std::filesystem::path& path, double seconds) {
    std::filesystem::create_directories(path.parent_path());
    auto bytes = MakeWav({1, 1, 1000, 16}, std::vector<float>(static_cast<size_t>(seconds * 1000 + 0.5), 0.0f));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
