#include "gameplay/world/TrafficRandom.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(20260101u);
    return generator;
}
TrafficRandom::Source& Override() {
    static TrafficRandom::Source source;
    return source;
}
}  // namespace

int TrafficRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive - minInclusive <= 1) return minInclusive;  // one choice: no draw
    if (Override()) return Override()(minInclusive, maxExclusive);
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

void TrafficRandom::SetSource(Source source) { Override() = std::move(source); }

void TrafficRandom::Seed(unsigned seed) { Generator().seed(seed); }
