/*
 * Moves a Vector3 along a straight line and adds a parabolic height to y. Both come from the start
 * read in Startup and the eased fraction, so an update does not build on the value written before
 * it.
 */
#include "engine/tween/JumpTweener.h"

#include <cmath>

#include "engine/tween/ValueTweener.h"

namespace engine {

void JumpTweener::Setup(Getter getter, Setter setter, const Vector3& endValue, float jumpPower, int numJumps,
                        float duration) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
    end_ = endValue;
    power_ = std::isfinite(jumpPower) ? jumpPower : 0;
    jumps_ = numJumps < 1 ? 1 : numJumps;
    SetupDuration(duration);
}

bool JumpTweener::Startup() {
    start_ = getter_();
    if (isRelative()) end_ = start_ + end_;
    return true;
}

void JumpTweener::Apply(int, float, MoveMode) {
    const float s = EasedFraction();
    const Vector3 change = end_ - start_;
    Vector3 value = start_ + change * (static_cast<float>(IncrementalLoops()) + s);
    const float hops = s * static_cast<float>(jumps_);
    const float hop = hops - std::floor(hops);
    // Peaks at power_ halfway through a hop: with 2 jumps and s = 0.25, hop is 0.5 and 4 * 0.5 *
    // 0.5 is 1. At whole hops the height is 0.
    value.y += power_ * 4 * hop * (1 - hop);
    if (snapping_) value = detail::SnapValue(value);
    if (!OwnersAlive()) {
        Die();
        return;
    }
    Guard([&] { setter_(value); });
}

void JumpTweener::ClearValues() {
    getter_ = nullptr;
    setter_ = nullptr;
    start_ = end_ = Vector3();
    power_ = 0;
    jumps_ = 1;
}

}  // namespace engine
