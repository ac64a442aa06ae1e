#pragma once
// A control point of a spline: a child object of the spline's object. The spline fills in the
// point's relative position (0..1 along the arc), its next point and the last-point flag when it
// is refreshed; the point's transform is its pose (roads use it as a waypoint).
#include "engine/core/MonoBehaviour.h"

namespace engine {

class Spline;

class SplineNode : public MonoBehaviour {
    PR_TYPE(SplineNode, MonoBehaviour)
public:
    float relativePosition = 0;        // arc-length fraction of the point along its spline
    Handle<SplineNode> nextNode;       // the following point; none on the last one
    bool isLastPoint = false;
    Handle<Spline> spline;             // the owning spline, set on refresh
};

}  // namespace engine
