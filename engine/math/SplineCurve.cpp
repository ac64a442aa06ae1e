/*
 * Turns control points into a curve that can be addressed by travelled distance. Build must run
 * first: it samples the curve and fills two parallel tables, the distance so far and the curve
 * parameter at each sample. Position and Tangent then turn a relative position into a distance,
 * look up the parameter in those tables and evaluate the cubic there. With fewer than two points
 * the length is 0 and fixed fallback values are returned.
 */
#include "engine/math/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SplineCurve::Build(const std::vector<Vector3>& points, int samplesPerSegment) {
    points_ = points;
    // Both tables start with an entry for the curve's start and grow together, so an index found
    // in one is valid in the other. Three points at 16 samples per segment give 33 entries.
    cumulative_.assign(1, 0.0f);
    params_.assign(1, 0.0f);
    relatives_.assign(points_.size(), 0.0f);
    if (!ready()) {
        if (!relatives_.empty()) relatives_.back() = 0;
        return;
    }
    int segments = static_cast<int>(points_.size()) - 1;
    int per = std::max(1, samplesPerSegment);
    Vector3 last = points_[0];
    std::vector<float> atPoint(points_.size(), 0.0f);
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= per; ++i) {
            float u = s + static_cast<float>(i) / per;
            Vector3 p = Point(u);
            cumulative_.push_back(cumulative_.back() + Vector3::Distance(last, p));
            params_.push_back(u);
            last = p;
        }
        // The last sample of segment s has u = s + 1, exactly on the next control point, so the
        // running sum is that point's distance.
        atPoint[static_cast<size_t>(s + 1)] = cumulative_.back();
    }
    float total = length();
    for (size_t i = 0; i < points_.size(); ++i) relatives_[i] = total > 0 ? atPoint[i] / total : 0;
    if (total > 0) relatives_.back() = 1;
}

namespace {

// The four control points around curve parameter u (clamped to the curve) and u's fraction in
// its segment; the end points stand in for the missing neighbours.
struct SegmentAt {
    const Vector3 *p0, *p1, *p2, *p3;
    float f;
    // Needs at least two points, so callers check ready() first. The pointers refer into the
    // vector and last only while it is unchanged.
    SegmentAt(const std::vector<Vector3>& points, float u) {
        int segments = static_cast<int>(points.size()) - 1;
        u = std::clamp(u, 0.0f, static_cast<float>(segments));
        // The curve's end belongs to the last segment: with three points, u = 2 gives s = 1 and f
        // = 1, which keeps s + 1 in range.
        int s = std::min(static_cast<int>(u), segments - 1);
        f = u - s;
        p0 = &points[static_cast<size_t>(std::max(s - 1, 0))];
        p1 = &points[static_cast<size_t>(s)];
        p2 = &points[static_cast<size_t>(s + 1)];
        p3 = &points[static_cast<size_t>(std::min(s + 2, segments))];
    }
};

}  // namespace

// Uniform Catmull-Rom.
Vector3 SplineCurve::Point(float u) const {
    SegmentAt g(points_, u);
    const Vector3 &p0 = *g.p0, &p1 = *g.p1, &p2 = *g.p2, &p3 = *g.p3;
    float f2 = g.f * g.f, f3 = f2 * g.f;
    // At f = 0 this reduces to p1 and at f = 1 to p2, so the curve passes through its control
    // points.
    return (p1 * 2.0f + (p2 - p0) * g.f + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * f2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * f3) * 0.5f;
}

Vector3 SplineCurve::Derivative(float u) const {
    SegmentAt g(points_, u);
    const Vector3 &p0 = *g.p0, &p1 = *g.p1, &p2 = *g.p2, &p3 = *g.p3;
    // The derivative of Point's cubic by f; its length varies along the curve, so Tangent
    // normalizes it.
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2 * g.f) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3 * g.f * g.f)) * 0.5f;
}

float SplineCurve::DistanceToRelative(float distance) const {
    float total = length();
    if (total <= 0) return 0;
    return std::clamp(distance / total, 0.0f, 1.0f);
}

float SplineCurve::RelativeToDistance(float t) const { return std::clamp(t, 0.0f, 1.0f) * length(); }

float SplineCurve::ParameterAt(float t) const {
    float d = RelativeToDistance(t);
    // Finds the first sample at or beyond d, then interpolates from the one before. With distances
    // 0, 2, 5 and parameters 0, 0.5, 1, t = 0.7 gives d = 3.5, halfway between the last two, so
    // 0.75.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
    if (it == cumulative_.begin()) return 0;
    if (it == cumulative_.end()) return params_.back();
    size_t i = static_cast<size_t>(it - cumulative_.begin());
    float span = cumulative_[i] - cumulative_[i - 1];
    float f = span > 0 ? (d - cumulative_[i - 1]) / span : 0;
    return params_[i - 1] + (params_[i] - params_[i - 1]) * f;
}

Vector3 SplineCurve::Position(float t) const {
    if (!ready()) return points_.empty() ? Vector3(0, 0, 0) : points_[0];
    return Point(ParameterAt(t));
}

Vector3 SplineCurve::Tangent(float t) const {
    if (!ready()) return Vector3(0, 0, 1);
    Vector3 d = Derivative(ParameterAt(t));
    // The derivative vanishes where control points coincide, for example at the start when the
    // first two are equal. The chord from first to last point then gives the direction, and +z if
    // that is zero too.
    if (d.sqrMagnitude() < 1e-12f) d = points_.back() - points_.front();
    if (d.sqrMagnitude() < 1e-12f) return Vector3(0, 0, 1);
    return d.normalized();
}

std::vector<float> SplineCurve::EvenSpacing(float step) const {
    std::vector<float> out;
    if (!ready() || length() <= 0 || step <= 0) return out;
    for (int i = 0;; ++i) {
        // Multiplying by i avoids the rounding drift of a running sum. The clamp to 1 ends the
        // loop: length 10 with step 4 gives 0, 0.4, 0.8, and 12 clamps to 1.
        float t = DistanceToRelative(i * step);
        if (t >= 1) break;
        out.push_back(t);
    }
    return out;
}

int SplineCurve::FirstPointAtOrAfter(float t) const {
    // The fractions never decrease along the curve, so the first match is the earliest point;
    // coinciding points give the lowest index.
    for (size_t i = 0; i < relatives_.size(); ++i)
        if (relatives_[i] >= t) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
