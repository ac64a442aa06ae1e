#pragma once
// Deterministic random numbers for generated content. The same seed gives the same numbers on
// every compiler and library (std distributions do not promise that), so generated files never
// change between builds.
#include <cstdint>
#include <string_view>

namespace assetgen {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t NextU64() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        return Mix(z);
    }
    // [0, 1)
    double Unit() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // -1 .. 1
    double Signed() { return Unit() * 2.0 - 1.0; }
    // lo .. hi inclusive
    int Int(int lo, int hi) { return lo + static_cast<int>(Unit() * (hi - lo + 1)); }

    // A stable seed from a name, so each asset's randomness depends on nothing but its name.
    static uint64_t SeedOf(std::string_view name) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (unsigned char c : name) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return Mix(h);
    }
    // A stable hash of lattice coordinates, for noise.
    static uint64_t Hash(uint64_t seed, int64_t a, int64_t b = 0) {
        return Mix(seed ^ Mix(static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ull ^
                              Mix(static_cast<uint64_t>(b) + 0x632BE59BD9B4E019ull)));
    }
    static double HashUnit(uint64_t seed, int64_t a, int64_t b = 0) {
        return static_cast<double>(Hash(seed, a, b) >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    static uint64_t Mix(uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

}  // namespace assetgen
