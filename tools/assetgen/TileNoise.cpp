/*
 * Blends hashed values at the four corners of a lattice cell, with corner indices wrapped at the
 * period so that opposite edges of a tile read the same corners.
 */
#include "tools/assetgen/TileNoise.h"

#include <cmath>

#include "tools/assetgen/Random.h"

namespace assetgen {
namespace {

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int Wrap(int64_t i, int period) {
    // The remainder keeps the sign of i, so -1 with period 4 gives -1 and is moved up to 3.
    const int64_t m = i % period;
    return static_cast<int>(m < 0 ? m + period : m);
}

}  // namespace

double TileNoise::Octave(double u, double v, int period, uint64_t seed) {
    const double x = u * period, y = v * period;
    const double fx = std::floor(x), fy = std::floor(y);
    const int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    const double tx = Fade(x - fx), ty = Fade(y - fy);
    auto at = [&](int64_t cx, int64_t cy) { return Random::HashUnit(seed, Wrap(cx, period), Wrap(cy, period)); };
    const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double TileNoise::Fractal(double u, double v, int octaves, double gain) const {
    double sum = 0, norm = 0, amp = 1;
    int period = period_;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Octave(u, v, period, seed_ + static_cast<uint64_t>(o) * 7919u);
        norm += amp;
        amp *= gain;
        // Doubling keeps the period whole, so each octave still tiles.
        period *= 2;
    }
    // Dividing by the summed amplitudes, 1.5 for two octaves at gain 0.5, keeps the range 0..1.
    return norm > 0 ? sum / norm : 0;
}

}  // namespace assetgen
