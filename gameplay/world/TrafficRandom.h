#pragma once
// The traffic's one source of random numbers: every draw of the spawn points, templates and road
// continuations goes through Range, which draws from the game's seeded random source, and
// tests can script the draws.
#include <functional>

class TrafficRandom {
public:
    using Source = std::function<int(int minInclusive, int maxExclusive)>;
    // An integer in [minInclusive, maxExclusive); minInclusive, without a draw, when the
    // range holds at most one value.
    static int Range(int minInclusive, int maxExclusive);
    // Replaces the source (an empty one restores the game's random source).
    static void SetSource(Source source);
    // Seeds the game's random source.
    static void Seed(unsigned seed);
};
