#pragma once
// A sound in memory: 16-bit samples, mono or stereo. Loaded from the catalogue (WAV or Ogg
// Vorbis) or made in code (AudioClip::Create, then SetData). A missing or unreadable file logs one
// warning naming it and gives a silent clip of no length, so whatever plays it plays silence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"
#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip(std::string name, PcmData pcm);

    // A silent clip of `lengthSamples` frames; channels 1 or 2, frequency 1 to 384000 Hz. Other
    // values log a warning and give an empty clip.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency);
    // From the catalogue (".wav", ".ogg").
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
    // From a file's bytes; null (and a warning naming `nameForLog`) when they cannot be read.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& fileBytes, const std::string& nameForLog);

    // The catalogue name's last segment, or the name given to Create.
    const std::string& name() const { return name_; }
    int samples() const { return pcm_.frames(); }
    int channels() const { return pcm_.channels; }
    int frequency() const { return pcm_.frequency; }
    // Seconds.
    float length() const;
    double lengthAsDouble() const;

    // Samples in [-1, 1], interleaved, written from frame `offsetSamples` on (what does not fit is
    // dropped). False when the offset is outside the clip.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    // Fills `data` (its size says how much) from frame `offsetSamples`.
    bool GetData(std::vector<float>& data, int offsetSamples) const;

    const std::vector<int16_t>& pcm() const { return pcm_.samples; }
    // Bumped by SetData; backends upload the samples again.
    uint64_t version() const { return version_; }
    // True for the stand-in of a missing or unreadable file.
    bool isPlaceholder = false;

private:
    std::string name_;
    PcmData pcm_;
    uint64_t version_ = 1;
};

}  // namespace engine
