/*
 * Computes tones, sums of partials, noise and bell notes one sample at a time, and the gains and
 * loop frequencies used to shape them. Tone adds sine harmonics up to a frequency limit, while
 * Partials and Bell take ratios to a base frequency and drop those landing at or above 0.45 of the
 * sample rate. Sums are not scaled back, so a buffer can exceed 1.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/assetgen/Random.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Fourier series of the classic waves: amplitude of harmonic k (1-based).
double HarmonicAmplitude(Wave wave, int k) {
    switch (wave) {
        case Wave::Sine: return k == 1 ? 1.0 : 0.0;
        case Wave::Square: return k % 2 == 1 ? 4.0 / (3.14159265 * k) : 0.0;
        // Signs alternate: harmonics 1, 2 and 3 get about 0.64, -0.32 and 0.21.
        case Wave::Saw: return 2.0 / (3.14159265 * k) * (k % 2 == 1 ? 1.0 : -1.0);
        case Wave::Triangle:
            return k % 2 == 1 ? 8.0 / (3.14159265 * 3.14159265 * k * k) * (((k - 1) / 2) % 2 == 0 ? 1.0 : -1.0) : 0.0;
    }
    return 0.0;
}

}  // namespace

SoundBuffer Synth::Tone(double seconds, const std::function<double(double t)>& frequency, Wave wave,
                        double brightness, double startPhase) {
    SoundBuffer out(seconds);
    const double nyquist = SoundBuffer::kRate * 0.5 * brightness;
    double phase = startPhase;
    const int maxHarmonics = wave == Wave::Sine ? 1 : 64;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SoundBuffer::kRate;
        // A function that returns zero or less still gives a 1 Hz tone.
        const double f = std::max(frequency(t), 1.0);
        double v = 0;
        for (int k = 1; k <= maxHarmonics && k * f < nyquist; ++k) {
            const double a = HarmonicAmplitude(wave, k);
            if (a != 0.0) v += a * std::sin(k * phase);
        }
        out[i] = static_cast<float>(v);
        // Adding up the phase instead of using f * t lets the frequency glide without jumps in the
        // wave.
        phase += kTwoPi * f / SoundBuffer::kRate;
        // Taking off whole turns leaves every harmonic unchanged, as k is whole, and keeps the
        // phase precise in long sounds.
        if (phase > kTwoPi * 1024) phase = std::fmod(phase, kTwoPi);
    }
    return out;
}

SoundBuffer Synth::Tone(double seconds, double frequency, Wave wave, double brightness) {
    return Tone(seconds, [frequency](double) { return frequency; }, wave, brightness);
}

SoundBuffer Synth::Partials(double seconds, double frequency, const std::vector<std::pair<double, double>>& partials,
                            uint64_t phaseSeed) {
    SoundBuffer out(seconds);
    Random rng(phaseSeed);
    for (const auto& [ratio, amp] : partials) {
        const double f = frequency * ratio;
        if (f >= SoundBuffer::kRate * 0.45) continue;
        const double phase0 = phaseSeed ? rng.Unit() * kTwoPi : 0.0;
        const double step = kTwoPi * f / SoundBuffer::kRate;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] += static_cast<float>(amp * std::sin(phase0 + step * static_cast<double>(i)));
    }
    return out;
}

SoundBuffer Synth::Noise(double seconds, uint64_t seed) {
    SoundBuffer out(seconds);
    Random rng(seed);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(rng.Signed());
    return out;
}

SoundBuffer Synth::Bell(double frequency, double seconds, double decay) {
    static const std::pair<double, double> kPartials[] = {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.3}, {5.4, 0.12}, {8.93, 0.05}};
    SoundBuffer out(seconds);
    for (size_t k = 0; k < std::size(kPartials); ++k) {
        const auto [ratio, amp] = kPartials[k];
        const double f = frequency * ratio;
        if (f >= SoundBuffer::kRate * 0.45) continue;
        // The fifth partial fades 1 + 0.8 * 4 = 4.2 times as fast as the first.
        const double tau = decay / (1.0 + 0.8 * static_cast<double>(k));
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SoundBuffer::kRate;
            // The last factor ramps up over the first 2 ms, which softens the onset.
            out[i] += static_cast<float>(amp * std::sin(kTwoPi * f * t) * std::exp(-t / tau) * std::min(1.0, t / 0.002));
        }
    }
    return out;
}

float Synth::Adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    double level;
    // With zero attack this test cannot hold, so nothing is divided by zero; the decay branch
    // works alike.
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else level = sustain;
    if (t > length) {
        // Release from wherever the note had got to.
        const double r = (t - length) / std::max(release, 1e-4);
        // Asks for the level at the note's end, so a note of 0.05 s with an attack of 0.1 s fades
        // from 0.5. There t equals length, so the call goes one level deep.
        level = r >= 1.0 ? 0.0 : Adsr(length, length, attack, decay, sustain, release) * (1.0 - r);
    }
    return static_cast<float>(std::max(level, 0.0));
}

double Synth::LoopFrequency(double frequency, double seconds) {
    // 100.3 Hz over 0.5 s is 50.15 cycles, rounded to 50, which gives 100 Hz.
    const double cycles = std::max(1.0, std::round(frequency * seconds));
    return cycles / seconds;
}

}  // namespace assetgen
