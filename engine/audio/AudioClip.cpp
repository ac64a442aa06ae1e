/*
 * Makes audio clips from files, from raw bytes or from code, and converts between their 16-bit
 * samples and floats. LoadAsset finds and reads a file, then passes the bytes to Decode, which
 * picks a decoder by content. Decode answers failure with null, while LoadAsset and Create fall
 * back to a silent placeholder, so their callers get a clip either way. SetData raises the version
 * so that a backend can tell its copy of the samples is stale.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Ten minutes of stereo at 48 kHz: more than any clip of the game, less than a runaway size.
constexpr int64_t kMaxSampleValues = 48000LL * 60 * 10 * 2;

// "Music/Theme" gives "Theme"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<AudioClip> Placeholder(const std::string& name) {
    // No samples, but a valid channel count and frequency, so code that divides by them still
    // works.
    PcmData pcm;
    pcm.channels = 1;
    pcm.frequency = 44100;
    auto clip = std::make_shared<AudioClip>(name, std::move(pcm));
    clip->isPlaceholder = true;
    return clip;
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}

float AudioClip::length() const { return static_cast<float>(lengthAsDouble()); }

double AudioClip::lengthAsDouble() const {
    // 66150 frames at 44100 Hz give 1.5 seconds; a frequency of 0 gives 0 instead of a division by
    // zero.
    return pcm_.frequency > 0 ? static_cast<double>(samples()) / pcm_.frequency : 0.0;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
    // The product is taken in 64 bits, since a large frame count times two channels can overflow
    // an int. A length of 0 passes and gives an empty clip that is not marked as a placeholder.
    if (lengthSamples < 0 || channels < 1 || channels > 2 || frequency < 1 || frequency > 384000 ||
        static_cast<int64_t>(lengthSamples) * channels > kMaxSampleValues) {
        Log::Warning("AudioClip.Create: unsupported clip '" + name + "' (" + std::to_string(lengthSamples) +
                     " samples, " + std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
        return Placeholder(name);
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    pcm.samples.assign(static_cast<size_t>(lengthSamples) * channels, 0);
    return std::make_shared<AudioClip>(name, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, const std::string& nameForLog) {
    std::string error;
    std::optional<PcmData> pcm;
    // The bytes decide the format, not the file extension.
    if (WavDecoder::LooksLikeWav(bytes)) pcm = WavDecoder::Decode(bytes, error);
    else if (VorbisDecoder::LooksLikeOgg(bytes)) pcm = VorbisDecoder::Decode(bytes, error);
    else error = "neither WAV nor Ogg Vorbis";
    // The size is known only after decoding. Resetting the result sends an overlong clip down the
    // same failure path as an unreadable one.
    if (pcm && static_cast<int64_t>(pcm->samples.size()) > kMaxSampleValues) {
        pcm.reset();
        error = "too long";
    }
    if (!pcm) {
        Log::Warning("Audio clip could not be read: " + nameForLog + " (" + error + ")");
        return nullptr;
    }
    return std::make_shared<AudioClip>(LastSegment(nameForLog), std::move(*pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    auto file = Resources::Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Warning("Audio clip not found: " + path);
        return Placeholder(LastSegment(path));
    }
    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail bit without the end-of-file bit, so it is caught
    // here and not decoded as empty data.
    if (!in.good() && !in.eof()) {
        Log::Warning("Audio clip could not be read: " + path + " (read error)");
        return Placeholder(LastSegment(path));
    }
    auto clip = Decode(bytes, path);
    // Decode has already logged the reason, so no second warning is given.
    return clip ? clip : Placeholder(LastSegment(path));
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    // An offset equal to the frame count is accepted; it leaves room for no samples.
    if (offsetSamples < 0 || offsetSamples > samples() || pcm_.channels < 1) return false;
    // Offsets count frames, but samples are interleaved: frame 100 of a stereo clip starts at
    // value 200.
    size_t start = static_cast<size_t>(offsetSamples) * pcm_.channels;
    size_t count = std::min(data.size(), pcm_.samples.size() - start);
    for (size_t i = 0; i < count; ++i) {
        float f = data[i];
        // NaN would pass through clamp and has no meaningful integer value, so it becomes silence,
        // as infinities do.
        if (!std::isfinite(f)) f = 0;
        // Scaling by 32767 keeps +1 within 16 bits; 0.5 becomes 16384 after rounding and -1
        // becomes -32767.
        pcm_.samples[start + i] = static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    ++version_;
    return true;
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > samples() || pcm_.channels < 1) return false;
    size_t start = static_cast<size_t>(offsetSamples) * pcm_.channels;
    size_t count = std::min(data.size(), pcm_.samples.size() - start);
    for (size_t i = 0; i < count; ++i) data[i] = pcm_.samples[start + i] / 32767.0f;
    // Past the clip's end the buffer is filled with silence, so none of the caller's old values
    // remain.
    for (size_t i = count; i < data.size(); ++i) data[i] = 0;
    return true;
}

}  // namespace engine
