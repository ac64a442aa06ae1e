#pragma once
// A named sound of the audio manager: one or more clips (variations), a volume, random volume
// and pitch ranges, and how many instances may sound at once. In templates:
//   {"name": "Buy", "clips": ["Sounds/buy1", {"clip": "Sounds/buy2", "volume": 0.8, "pitch": 1.1}],
//    "volume": 1, "randomVolume": [0.9, 1], "randomPitch": [0.95, 1.05], "voices": 4,
//    "loop": false, "sequential": false, "minDistance": 1, "maxDistance": 500}
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldContext.h"

namespace engine {

struct SoundVariation {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
};

struct SoundGroup {
    std::string name;
    std::vector<SoundVariation> variations;
    float volume = 1;
    // Each play multiplies volume and pitch by a random factor from these ranges.
    float randomVolumeMin = 1, randomVolumeMax = 1;
    float randomPitchMin = 1, randomPitchMax = 1;
    // Instances that may sound at once; a further play stops the oldest.
    int voices = 4;
    bool loop = false;
    // Variations in order instead of at random.
    bool sequential = false;
    float minDistance = 1;
    float maxDistance = 500;
};

template <>
struct FieldCodec<SoundGroup> {
    static void Read(const nlohmann::json& j, SoundGroup& g, FieldReadContext& ctx);
    static nlohmann::json Write(const SoundGroup& g, FieldWriteContext& ctx);
};

}  // namespace engine
