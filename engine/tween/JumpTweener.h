#pragma once
// A jump: moves a Vector3 to its end value while hopping `numJumps` times, each hop a parabola
// `jumpPower` high above the straight path. The ease applies to the whole jump.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine {

class JumpTweener final : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    void Setup(Getter getter, Setter setter, const Vector3& endValue, float jumpPower, int numJumps, float duration);

protected:
    bool Startup() override;
    void Apply(int previousLoops, float previousPosition, MoveMode mode) override;
    void ClearValues() override;

private:
    friend class TweenSystem;
    JumpTweener() = default;
    Getter getter_;
    Setter setter_;
    Vector3 start_, end_;
    float power_ = 0;
    int jumps_ = 1;
};

}  // namespace engine
