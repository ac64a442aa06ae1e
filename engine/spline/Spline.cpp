#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

PR_REGISTER(Spline) {
    type.Field("samplesPerSegment", &Spline::samplesPerSegment);
    type.Method("Refresh", &Spline::Refresh);
}

void Spline::Refresh() {
    nodes_.clear();
    points_.clear();
    ups_.clear();
    for (Transform* child : transform()->children()) {
        if (auto* node = child->gameObject()->GetComponent<SplineNode>()) {
            nodes_.push_back(node);
            points_.push_back(child->position());
            ups_.push_back(child->up());
        }
    }
    ready_ = nodes_.size() >= 2;
    cumulative_.assign(1, 0.0f);
    params_.assign(1, 0.0f);
    if (ready_) {
        int segments = static_cast<int>(points_.size()) - 1;
        int per = std::max(1, samplesPerSegment);
        Vector3 last = points_[0];
        for (int s = 0; s < segments; ++s) {
            for (int i = 1; i <= per; ++i) {
                float u = s + static_cast<float>(i) / per;
                Vector3 p = CurvePoint(u);
                cumulative_.push_back(cumulative_.back() + Vector3::Distance(last, p));
                params_.push_back(u);
                last = p;
            }
        }
    }
    float total = cumulative_.back();
    int per = std::max(1, samplesPerSegment);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        SplineNode* node = nodes_[i].get();
        size_t sample = std::min(cumulative_.size() - 1, i * static_cast<size_t>(per));
        node->relativePosition = total > 0 ? cumulative_[sample] / total : 0;
        node->isLastPoint = i + 1 == nodes_.size();
        node->nextNode = node->isLastPoint ? Handle<SplineNode>() : nodes_[i + 1];
        node->spline = this;
    }
}

// Uniform Catmull-Rom; the ends repeat their outermost point.
Vector3 Spline::CurvePoint(float u) const {
    int segments = static_cast<int>(points_.size()) - 1;
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    int s = std::min(static_cast<int>(u), segments - 1);
    float f = u - s;
    const Vector3& p0 = points_[std::max(s - 1, 0)];
    const Vector3& p1 = points_[s];
    const Vector3& p2 = points_[s + 1];
    const Vector3& p3 = points_[std::min(s + 2, segments)];
    float f2 = f * f, f3 = f2 * f;
    return (p1 * 2.0f + (p2 - p0) * f + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * f2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * f3) * 0.5f;
}

Vector3 Spline::CurveDerivative(float u) const {
    int segments = static_cast<int>(points_.size()) - 1;
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    int s = std::min(static_cast<int>(u), segments - 1);
    float f = u - s;
    const Vector3& p0 = points_[std::max(s - 1, 0)];
    const Vector3& p1 = points_[s];
    const Vector3& p2 = points_[s + 1];
    const Vector3& p3 = points_[std::min(s + 2, segments)];
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2 * f) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3 * f * f)) * 0.5f;
}

float Spline::DistanceToRelative(float distance) const {
    float total = length();
    if (total <= 0) return 0;
    return std::clamp(distance / total, 0.0f, 1.0f);
}

float Spline::RelativeToDistance(float t) const { return std::clamp(t, 0.0f, 1.0f) * length(); }

float Spline::ParameterAt(float t) const {
    float d = RelativeToDistance(t);
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
    if (it == cumulative_.begin()) return 0;
    if (it == cumulative_.end()) return params_.back();
    size_t i = static_cast<size_t>(it - cumulative_.begin());
    float span = cumulative_[i] - cumulative_[i - 1];
    float f = span > 0 ? (d - cumulative_[i - 1]) / span : 0;
    return params_[i - 1] + (params_[i] - params_[i - 1]) * f;
}

Vector3 Spline::LocalFromWorld(const Vector3& v, bool direction) const {
    return direction ? transform()->InverseTransformDirection(v) : transform()->InverseTransformPoint(v);
}

Vector3 Spline::GetPosition(float t, SplineSpace space) const {
    if (!ready_) return points_.empty() ? transform()->position() : points_[0];
    Vector3 p = CurvePoint(ParameterAt(t));
    return space == SplineSpace::Local ? LocalFromWorld(p, false) : p;
}

Vector3 Spline::GetTangent(float t, SplineSpace space) const {
    if (!ready_) return transform()->forward();
    Vector3 d = CurveDerivative(ParameterAt(t));
    if (d.sqrMagnitude() < 1e-12f) d = points_.back() - points_.front();
    d = d.normalized();
    return space == SplineSpace::Local ? LocalFromWorld(d, true).normalized() : d;
}

Vector3 Spline::GetUp(float t, SplineSpace space) const {
    if (!ready_) return transform()->up();
    float u = ParameterAt(t);
    int segments = static_cast<int>(points_.size()) - 1;
    int s = std::min(static_cast<int>(u), segments - 1);
    float f = u - s;
    Vector3 up = Vector3::Lerp(ups_[s], ups_[s + 1], f);
    Vector3 tangent = GetTangent(t);
    up = up - tangent * Vector3::Dot(up, tangent);
    if (up.sqrMagnitude() < 1e-12f) up = Vector3(0, 1, 0);
    up = up.normalized();
    return space == SplineSpace::Local ? LocalFromWorld(up, true).normalized() : up;
}

float Spline::Travel(float distance, float by, SplineEndMode mode, int& direction) const {
    float total = length();
    if (direction == 0) direction = 1;
    if (total <= 0) return 0;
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
            int crossings = static_cast<int>(std::floor(d / total));
            if (crossings % 2 != 0) direction = -direction;
            return m <= total ? m : period - m;
        }
    }
    return std::clamp(d, 0.0f, total);
}

}  // namespace engine
