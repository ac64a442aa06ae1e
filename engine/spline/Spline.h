#pragma once
// An ordered list of control points (the `SplineNode`s among the object's children, in sibling
// order) joined by a Catmull-Rom curve. Refresh() samples the curve into an arc-length table, so a
// distance along the spline converts to a relative position (0..1 by arc length) and back; the
// position, tangent and up at a relative position come in world or the spline's local space.
// Roads use the control points as waypoints; the flying gift moves along a spline by distance.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/SplineCurve.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SplineEndMode.h"
#include "engine/spline/SplineNode.h"

namespace engine {

enum class SplineSpace { World = 0, Local = 1 };

class Spline : public MonoBehaviour {
    PR_TYPE(Spline, MonoBehaviour)
public:
    int samplesPerSegment = 16;        // arc-length table resolution

    // Gathers the control points, fills their relative positions, next points and last flags, and
    // rebuilds the arc-length table from the points' current world positions.
    void Refresh();
    // A spline is ready once refreshed with at least two points.
    bool ready() const { return ready_; }
    const std::vector<Handle<SplineNode>>& nodes() const { return nodes_; }
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    float length() const { return ready_ ? curve_.length() : 0; }
    const SplineCurve& curve() const { return curve_; }

    // Distance along the arc to relative position (clamped to 0..1), and back.
    float DistanceToRelative(float distance) const;
    float RelativeToDistance(float t) const;

    Vector3 GetPosition(float t, SplineSpace space = SplineSpace::World) const;
    // Unit direction of travel at t.
    Vector3 GetTangent(float t, SplineSpace space = SplineSpace::World) const;
    // Unit up at t: the control points' up directions blended, made square to the tangent.
    Vector3 GetUp(float t, SplineSpace space = SplineSpace::World) const;

    // A move by `by` (negative: backwards) from `distance` along the arc; `direction` (+1 / -1)
    // is the walker's heading, flipped by ping-pong bounces. Returns the new distance.
    float Travel(float distance, float by, SplineEndMode mode, int& direction) const;

private:
    Vector3 LocalFromWorld(const Vector3& v, bool direction) const;

    bool ready_ = false;
    std::vector<Handle<SplineNode>> nodes_;
    std::vector<Vector3> ups_;         // world up of the nodes at refresh
    SplineCurve curve_;                // through the nodes' world positions at refresh
};

}  // namespace engine
