/*
 * Converts times to sample counts at one fixed rate, then mixes, scales and fades a vector of
 * floats in place. Methods that take a start time or a fade length turn it into samples through
 * SampleAt, so they round alike. Nothing clamps the sums, which may pass 1 while layers pile up,
 * so Normalize belongs after the last mix.
 */
#include "tools/assetgen/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

SoundBuffer::SoundBuffer(double seconds) : samples_(SampleAt(seconds), 0.0f) {}

SoundBuffer SoundBuffer::OfSamples(size_t count) {
    SoundBuffer b;
    b.samples_.assign(count, 0.0f);
    return b;
}

size_t SoundBuffer::SampleAt(double seconds) {
    // Rounds to the nearest sample: 0.001 s is 22.05, so 22. Negative times give 0.
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kRate));
}

void SoundBuffer::Add(const SoundBuffer& other, double atSeconds, float gain) {
    const size_t start = SampleAt(atSeconds);
    for (size_t i = 0; i < other.size() && start + i < size(); ++i) samples_[start + i] += other[i] * gain;
}

void SoundBuffer::AddWrapped(const SoundBuffer& other, double atSeconds, float gain) {
    // Without this, the modulo by size() below would divide by zero.
    if (samples_.empty()) return;
    const size_t start = SampleAt(atSeconds) % size();
    for (size_t i = 0; i < other.size(); ++i) samples_[(start + i) % size()] += other[i] * gain;
}

void SoundBuffer::Scale(float gain) {
    for (float& s : samples_) s *= gain;
}

void SoundBuffer::Shape(const std::function<float(double t)>& envelope) {
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] *= envelope(static_cast<double>(i) / kRate);
}

float SoundBuffer::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

void SoundBuffer::Normalize(float peak) {
    const float current = Peak();
    if (current > 1e-9f) Scale(peak / current);
}

void SoundBuffer::FadeIn(double seconds) {
    const size_t n = std::min(SampleAt(seconds), size());
    // The first sample becomes exactly 0; when n is 0 the loop, and with it the division, is
    // skipped.
    for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void SoundBuffer::FadeOut(double seconds) {
    const size_t n = std::min(SampleAt(seconds), size());
    for (size_t i = 0; i < n; ++i) samples_[size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace assetgen
