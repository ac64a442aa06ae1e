#pragma once
// The traffic's one source of random numbers: every draw of the spawn points, templates and road
// continuations goes through Range, so the game's seeded random source can be put behind it and
// tests can script the draws.
#include <functional>

class TrafficRandom {
public:
    using Source = std::function<int(int minInclusive, int maxExclusive)>;
    // An integer in [minInclusive, maxExclusive); minInclusive, without a draw, when the
    // range holds at most one value.
    static int Range(int minInclusive, int maxExclusive);
    // Replaces the source (an empty one restores the built-in generator).
    static void SetSource(Source source);
    // Restarts the built-in generator from a seed.
    static void Seed(unsigned seed);
};
