#pragma once
// On the last control point of a road: the first points of the roads that continue from this end.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/spline/SplineNode.h"

class TrafficPointInfo : public engine::MonoBehaviour {
    PR_TYPE(TrafficPointInfo, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::SplineNode>> nextSegments;

    // A uniformly random continuation; none (with one error naming the point) when the list holds
    // no live entry.
    engine::SplineNode* GetNextTarget();

private:
    bool reportedEmpty_ = false;
};
