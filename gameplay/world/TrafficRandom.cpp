/*
 * Draws integers from a replaceable source, or from the engine's generator while none is set.
 */
#include "gameplay/world/TrafficRandom.h"

#include "engine/core/Random.h"

namespace {
// Built on first use, so the source exists whenever the first caller needs it.
TrafficRandom::Source& Override() {
    static TrafficRandom::Source source;
    return source;
}
}  // namespace

int TrafficRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive - minInclusive <= 1) return minInclusive;  // one choice: no draw
    if (Override()) return Override()(minInclusive, maxExclusive);
    return engine::Random::Range(minInclusive, maxExclusive);
}

void TrafficRandom::SetSource(Source source) { Override() = std::move(source); }

// Seeding leaves a source installed with SetSource unaffected.
void TrafficRandom::Seed(unsigned seed) { engine::Random::InitState(seed); }
