#pragma once
// Mono samples (-1..1) at the game's generated-sound rate, with the mixing and shaping steps the
// sound recipes use.
#include <cstddef>
#include <functional>
#include <vector>

namespace assetgen {

class SoundBuffer {
public:
    static constexpr int kRate = 22050;

    SoundBuffer() = default;
    explicit SoundBuffer(double seconds);
    static SoundBuffer OfSamples(size_t count);

    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }
    static size_t SampleAt(double seconds);

    // Mixes `other` in from `atSeconds`; what runs past the end is dropped.
    void Add(const SoundBuffer& other, double atSeconds, float gain = 1.0f);
    // Mixes `other` in from `atSeconds`, wrapping what runs past the end to the start (loops).
    void AddWrapped(const SoundBuffer& other, double atSeconds, float gain = 1.0f);
    void Scale(float gain);
    // Multiplies every sample by envelope(t seconds).
    void Shape(const std::function<float(double t)>& envelope);
    float Peak() const;
    // Scales so the loudest sample is `peak`; silence stays silence.
    void Normalize(float peak);
    // Short fades at the ends of one-shots so they start and stop without a click.
    void FadeIn(double seconds);
    void FadeOut(double seconds);

private:
    std::vector<float> samples_;
};

}  // namespace assetgen
