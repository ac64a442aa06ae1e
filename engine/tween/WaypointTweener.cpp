/*
 * Swings a Vector3 around its starting value through a list of offsets, and builds such lists for
 * punches and shakes. PunchOffsets and ShakeOffsets produce lists in the form Setup stores,
 * Startup reads the base value, and Apply finds the current segment and eases within it.
 */
#include "engine/tween/WaypointTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

namespace {

// At least 2, so a list has an offset between its two zeros and PunchOffsets never divides by n -
// 1 = 0. Non-finite products are caught before the int cast, and the cap bounds the list. For
// example, vibrato 10 over 0.5 seconds gives 5.
int SwingCount(float duration, int vibrato) {
    const float n = static_cast<float>(vibrato) * duration;
    return std::max(2, std::isfinite(n) ? static_cast<int>(std::min(n, 10000.0f)) : 2);
}

// Points outside the unit sphere are dropped because they would favour the cube's corners, and
// tiny ones because dividing by their length is unstable. After eight misses the X axis is used.
Vector3 RandomDirection() {
    TweenSystem& s = TweenSystem::Get();
    for (int i = 0; i < 8; ++i) {
        Vector3 v(s.RandomRange(-1, 1), s.RandomRange(-1, 1), s.RandomRange(-1, 1));
        float m = v.magnitude();
        if (m > 0.05f && m <= 1) return v / m;
    }
    return Vector3(1, 0, 0);
}

}  // namespace

void WaypointTweener::Setup(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
    // An empty list or a single zero ends up as two zeros, so offsets_ has at least one segment
    // after Setup.
    if (offsets.empty() || !offsets.front().Equals(Vector3())) offsets.insert(offsets.begin(), Vector3());
    if (!offsets.back().Equals(Vector3()) || offsets.size() < 2) offsets.push_back(Vector3());
    offsets_ = std::move(offsets);
    SetupDuration(duration);
}

std::vector<Vector3> WaypointTweener::PunchOffsets(const Vector3& punch, float duration, int vibrato, float elasticity) {
    const int n = SwingCount(duration, vibrato);
    elasticity = std::clamp(std::isfinite(elasticity) ? elasticity : 1.0f, 0.0f, 1.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(n + 1);
    offsets.push_back(Vector3());
    for (int i = 1; i < n; ++i) {
        // Decay falls from 1 to 1 / (n - 1). With n = 5 and elasticity 0.5 the punch is scaled by
        // 1, -0.375, 0.5 and -0.125.
        const float decay = static_cast<float>(n - i) / static_cast<float>(n - 1);
        const float sign = i % 2 == 1 ? 1.0f : -elasticity;
        offsets.push_back(punch * (decay * sign));
    }
    offsets.push_back(Vector3());
    return offsets;
}

std::vector<Vector3> WaypointTweener::ShakeOffsets(const Vector3& strength, float duration, int vibrato,
                                                   float randomness, bool fadeOut) {
    const int n = SwingCount(duration, vibrato);
    const float spread = std::clamp(std::isfinite(randomness) ? randomness : 90.0f, 0.0f, 180.0f) * Mathf::Deg2Rad;
    TweenSystem& s = TweenSystem::Get();
    std::vector<Vector3> offsets;
    offsets.reserve(n + 1);
    offsets.push_back(Vector3());
    Vector3 dir = RandomDirection();
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            // Swing back, turned by a random angle about a random perpendicular axis.
            Vector3 back = -dir;
            Vector3 side = Vector3::Cross(back, RandomDirection());
            // The cross product vanishes when the random direction is nearly parallel to back, and
            // could not be normalized.
            if (side.sqrMagnitude() < 1e-6f) side = detail::PerpendicularTo(back);
            side = side.normalized();
            const float angle = s.RandomRange(-spread, spread);
            dir = (back * std::cos(angle) + side * std::sin(angle)).normalized();
        }
        // With n = 5 a fading shake has sizes 0.8, 0.6, 0.4 and 0.2; otherwise it stays at full
        // size until the last slice returns to zero.
        const float size = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        offsets.push_back(Vector3::Scale(dir, strength) * size);
    }
    offsets.push_back(Vector3());
    return offsets;
}

bool WaypointTweener::Startup() {
    start_ = getter_();
    return true;
}

void WaypointTweener::Apply(int, float, MoveMode) {
    const int segments = static_cast<int>(offsets_.size()) - 1;
    Vector3 value = start_;
    if (segments > 0) {
        const float x = std::clamp(LinearFraction(), 0.0f, 1.0f) * static_cast<float>(segments);
        // With 5 segments, fraction 0.5 gives x = 2.5, halfway through segment 2. At fraction 1, x
        // is 5, and the limit keeps i at 4 so that i + 1 stays inside the list.
        const int i = std::min(static_cast<int>(x), segments - 1);
        const float eased = EvaluateEase(x - static_cast<float>(i), 1.0f);
        value = start_ + Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], eased);
    }
    if (snapping_) value = detail::SnapValue(value);
    // The setter is not called once the owners are gone; the tween ends instead.
    if (!OwnersAlive()) {
        Die();
        return;
    }
    Guard([&] { setter_(value); });
}

void WaypointTweener::ClearValues() {
    getter_ = nullptr;
    setter_ = nullptr;
    offsets_.clear();
    start_ = Vector3();
}

}  // namespace engine
