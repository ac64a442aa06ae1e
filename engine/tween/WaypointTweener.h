#pragma once
// Punches and shakes: a Vector3 tween through a list of offsets from its start value, one equal
// slice of the duration each, eased slice by slice, ending back at the start value.
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine {

class WaypointTweener final : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // `offsets` starts and ends with zero (added when missing).
    void Setup(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration);

    // Swings towards `punch`, then back and forth with shrinking size (by `elasticity`, 0..1,
    // for the backward swings), `vibrato` swings a second.
    static std::vector<Vector3> PunchOffsets(const Vector3& punch, float duration, int vibrato, float elasticity);
    // Random offsets up to `strength` per axis, each turned from the opposite of the previous
    // one by up to `randomness` degrees, `vibrato` a second, shrinking to nothing with fadeOut.
    static std::vector<Vector3> ShakeOffsets(const Vector3& strength, float duration, int vibrato, float randomness,
                                             bool fadeOut);

protected:
    bool Startup() override;
    void Apply(int previousLoops, float previousPosition, MoveMode mode) override;
    void ClearValues() override;

private:
    friend class TweenSystem;
    WaypointTweener() = default;
    Getter getter_;
    Setter setter_;
    std::vector<Vector3> offsets_;
    Vector3 start_;
};

}  // namespace engine
