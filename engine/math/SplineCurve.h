#pragma once
// A Catmull-Rom curve through ordered points with an arc-length table: relative positions (0..1
// by arc length) convert to distances and back, and give the position and tangent there. Plain
// math, so the spline component and the content generators lay things out with the same code.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class SplineCurve {
public:
    // Samples the curve through `points` (the ends repeat their outermost point).
    void Build(const std::vector<Vector3>& points, int samplesPerSegment = 16);
    // At least two points.
    bool ready() const { return points_.size() >= 2; }
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    // The arc-length fraction of each control point.
    const std::vector<float>& pointRelatives() const { return relatives_; }

    float DistanceToRelative(float distance) const;
    float RelativeToDistance(float t) const;
    Vector3 Position(float t) const;
    Vector3 Tangent(float t) const;
    // Curve parameter (segment index plus fraction) at relative position t.
    float ParameterAt(float t) const;

    // Relative positions at distance 0, step, 2 step, ... while below 1 (none on a curve of no
    // length or with a step of 0 or less).
    std::vector<float> EvenSpacing(float step) const;
    // Index of the first control point whose relative position is at or after t; -1 when none.
    int FirstPointAtOrAfter(float t) const;

private:
    Vector3 Point(float u) const;
    Vector3 Derivative(float u) const;

    std::vector<Vector3> points_;
    std::vector<float> cumulative_;
    std::vector<float> params_;
    std::vector<float> relatives_;
};

}  // namespace engine
