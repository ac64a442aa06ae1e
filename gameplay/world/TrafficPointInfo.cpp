/*
 * Picks a road's continuation at random from the listed handles, drawing through TrafficRandom so
 * that a scripted source also steers this choice.
 */
#include "gameplay/world/TrafficPointInfo.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/world/TrafficRandom.h"

using namespace engine;

PR_REGISTER(TrafficPointInfo) { type.Field("nextSegments", &TrafficPointInfo::nextSegments); }

SplineNode* TrafficPointInfo::GetNextTarget() {
    // Pruning comes before the size is read, so the draw ranges over the entries that are left.
    RemoveDeadHandles(nextSegments);
    if (nextSegments.empty()) {
        if (!reportedEmpty_) {
            reportedEmpty_ = true;
            Log::Error("TrafficPointInfo on \"" + gameObject()->name() + "\" has no nextSegments", gameObject());
        }
        return nullptr;
    }
    int index = TrafficRandom::Range(0, static_cast<int>(nextSegments.size()));
    return nextSegments[static_cast<size_t>(index)].get();
}
