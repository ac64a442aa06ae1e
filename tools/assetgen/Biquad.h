#pragma once
// A second-order filter (the usual audio-cookbook low, high and band pass), for shaping noise
// and tones.
#include "tools/assetgen/SoundBuffer.h"

namespace assetgen {

class Biquad {
public:
    static Biquad LowPass(double frequency, double q = 0.7071);
    static Biquad HighPass(double frequency, double q = 0.7071);
    // Peak gain 1 at `frequency`.
    static Biquad BandPass(double frequency, double q);

    // New coefficients, same state: for filters that sweep while they run.
    void Retune(const Biquad& other);
    float Process(float x);
    void Run(SoundBuffer& buffer);
    // Filters a loop as if it had been playing round and round, so its end flows into its start.
    void RunLoop(SoundBuffer& buffer);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace assetgen
