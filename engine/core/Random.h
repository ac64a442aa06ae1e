#pragma once
// The game's one random source: whole numbers, fractions and picks from a list. Every draw of the
// game goes through it, so one seed repeats a whole run. The program seeds it from `--seed N`
// (a fixed default under the virtual clock, the wall clock's entropy otherwise); tests seed it
// directly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 20260101u;

    static void InitState(uint32_t seed) { Engine().seed(seed); }
    // A seed from the system's entropy (real-time runs without --seed).
    static void InitFromEntropy() { Engine().seed(std::random_device{}()); }

    // Whole number in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    // Fraction in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (!(maxInclusive > minInclusive)) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
    }
    static float value() { return Range(0.0f, 1.0f); }
    // An index into a list of `count` entries; -1 for an empty list.
    static int PickIndex(size_t count) { return count == 0 ? -1 : Range(0, static_cast<int>(count)); }

private:
    static std::mt19937& Engine() {
        static std::mt19937 engine{kDefaultSeed};
        return engine;
    }
};

}  // namespace engine
