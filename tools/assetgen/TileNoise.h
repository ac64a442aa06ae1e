#pragma once
// Smooth value noise that repeats with a whole period, so textures made from it tile without a
// seam. Deterministic for a seed.
#include <cstdint>

namespace assetgen {

class TileNoise {
public:
    // `period`: lattice cells across one repeat of the base octave.
    TileNoise(uint64_t seed, int period) : seed_(seed), period_(period < 1 ? 1 : period) {}

    // u, v in 0..1 cover one repeat; result 0..1.
    double Value(double u, double v) const { return Octave(u, v, period_, seed_); }
    // Sum of `octaves` octaves, each of double frequency and `gain` times the amplitude; 0..1.
    double Fractal(double u, double v, int octaves, double gain = 0.5) const;

private:
    static double Octave(double u, double v, int period, uint64_t seed);
    uint64_t seed_;
    int period_;
};

}  // namespace assetgen
