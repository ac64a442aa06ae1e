#pragma once
// Building blocks of the sound recipes: band-limited oscillators, noise and envelopes.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/assetgen/SoundBuffer.h"

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

class Synth {
public:
    static double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

    // A tone whose frequency may change over time (Hz as a function of seconds). Harmonics above
    // `brightness` of the Nyquist frequency are left out, so nothing aliases.
    static SoundBuffer Tone(double seconds, const std::function<double(double t)>& frequency, Wave wave,
                            double brightness = 0.9, double startPhase = 0);
    static SoundBuffer Tone(double seconds, double frequency, Wave wave, double brightness = 0.9);
    // Sum of partials: {ratio to the base frequency, amplitude}. Ratios need not be whole (bells).
    static SoundBuffer Partials(double seconds, double frequency, const std::vector<std::pair<double, double>>& partials,
                                uint64_t phaseSeed = 0);
    static SoundBuffer Noise(double seconds, uint64_t seed);
    // A struck bell or glockenspiel note: inharmonic partials, the high ones dying first.
    static SoundBuffer Bell(double frequency, double seconds, double decay);

    // Envelopes (value 0..1 at time t seconds).
    static float Decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }
    // Attack, hold, release over a note of length `length` (release starts at the end).
    static float Adsr(double t, double length, double attack, double decay, double sustain, double release);

    // A frequency rounded so a loop of `seconds` holds a whole number of its cycles.
    static double LoopFrequency(double frequency, double seconds);
};

}  // namespace assetgen
