/*
 * Turns child objects into a curve and answers queries about it by relative position or distance.
 * Refresh() takes a snapshot of the nodes' world positions and up directions; the queries read
 * that snapshot, so moving a node has no effect until the next refresh. Results are computed in
 * world space and converted to local space last. Before the spline is ready, the pose queries fall
 * back to the object's own transform.
 */
#include "engine/spline/Spline.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

PR_REGISTER(Spline) {
    type.Field("samplesPerSegment", &Spline::samplesPerSegment);
    type.Method("Refresh", &Spline::Refresh);
}

// Looks at direct children only and skips those without a SplineNode. nodes_, ups_ and the points
// are filled together, so one index means the same node in all three.
void Spline::Refresh() {
    nodes_.clear();
    ups_.clear();
    std::vector<Vector3> points;
    for (Transform* child : transform()->children()) {
        if (auto* node = child->gameObject()->GetComponent<SplineNode>()) {
            nodes_.push_back(node);
            points.push_back(child->position());
            ups_.push_back(child->up());
        }
    }
    curve_.Build(points, samplesPerSegment);
    ready_ = curve_.ready();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        SplineNode* node = nodes_[i].get();
        node->relativePosition = curve_.pointRelatives()[i];
        node->isLastPoint = i + 1 == nodes_.size();
        // The last node's link is cleared so that none survives from an earlier order of the
        // children.
        node->nextNode = node->isLastPoint ? Handle<SplineNode>() : nodes_[i + 1];
        node->spline = this;
    }
}

float Spline::DistanceToRelative(float distance) const { return curve_.DistanceToRelative(distance); }

float Spline::RelativeToDistance(float t) const { return curve_.RelativeToDistance(t); }

Vector3 Spline::LocalFromWorld(const Vector3& v, bool direction) const {
    return direction ? transform()->InverseTransformDirection(v) : transform()->InverseTransformPoint(v);
}

Vector3 Spline::GetPosition(float t, SplineSpace space) const {
    Vector3 p = ready_ ? curve_.Position(t) : transform()->position();
    return space == SplineSpace::Local ? LocalFromWorld(p, false) : p;
}

Vector3 Spline::GetTangent(float t, SplineSpace space) const {
    Vector3 d = ready_ ? curve_.Tangent(t) : transform()->forward();
    return space == SplineSpace::Local ? LocalFromWorld(d, true).normalized() : d;
}

Vector3 Spline::GetUp(float t, SplineSpace space) const {
    if (!ready_) return space == SplineSpace::Local ? Vector3(0, 1, 0) : transform()->up();
    float u = curve_.ParameterAt(t);
    int segments = static_cast<int>(ups_.size()) - 1;
    // The whole part of u picks the segment and the rest is the blend weight: 1.25 lies a quarter
    // of the way from node 1 to node 2. With four nodes, u = 3 at the very end is held to segment
    // 2 with weight 1, which keeps s + 1 in range.
    int s = std::min(static_cast<int>(u), segments - 1);
    Vector3 up = Vector3::Lerp(ups_[static_cast<size_t>(s)], ups_[static_cast<size_t>(s + 1)], u - s);
    Vector3 tangent = curve_.Tangent(t);
    // Removes the part of up that runs along the tangent. If almost nothing is left, the two were
    // parallel and world up stands in.
    up = up - tangent * Vector3::Dot(up, tangent);
    if (up.sqrMagnitude() < 1e-12f) up = Vector3(0, 1, 0);
    up = up.normalized();
    return space == SplineSpace::Local ? LocalFromWorld(up, true).normalized() : up;
}

float Spline::Travel(float distance, float by, SplineEndMode mode, int& direction) const {
    float total = length();
    if (direction == 0) direction = 1;
    if (total <= 0) return 0;
    // The heading multiplies the step, so a positive step with direction -1 moves towards the
    // start.
    float d = distance + by * direction;
    switch (mode) {
        case SplineEndMode::Clamp:
            return std::clamp(d, 0.0f, total);
        case SplineEndMode::Loop: {
            d = std::fmod(d, total);
            return d < 0 ? d + total : d;
        }
        case SplineEndMode::PingPong: {
            // Fold the overshoot back into the arc: every end crossed turns the walker round.
            float period = 2 * total;
            float m = std::fmod(d, period);
            if (m < 0) m += period;
            // With a length of 10, d = 13 crosses one end and returns 7 with the heading flipped;
            // d = 23 crosses two and returns 3 with it unchanged. For d = -3 the floor gives -1,
            // whose remainder is -1 in C++, hence the test against 0 rather than 1.
            int crossings = static_cast<int>(std::floor(d / total));
            if (crossings % 2 != 0) direction = -direction;
            return m <= total ? m : period - m;
        }
    }
    return std::clamp(d, 0.0f, total);
}

}  // namespace engine
