#pragma once
// A rotation tween given in Euler angles (degrees), written as a Quaternion. See RotateMode for
// the ways it turns. The look-at form computes its end rotation when it starts.
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AxisConstraint.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tweener.h"

namespace engine {

class EulerRotateTweener final : public Tweener {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(Quaternion)>;

    void Setup(Getter getter, Setter setter, const Vector3& endEuler, float duration, RotateMode mode);
    // Turns to face `towards` from the position `position` reads at the start (only about the
    // constrained axis when one is given).
    void SetupLookAt(Getter getter, Setter setter, std::function<Vector3()> position, const Vector3& towards,
                     AxisConstraint axis, const Vector3& up, float duration);

protected:
    bool Startup() override;
    void Apply(int previousLoops, float previousPosition, MoveMode mode) override;
    void ClearValues() override;
    bool FromCurrent(bool isRelative) override;
    bool FromValue(const void* value, const std::type_info& type, bool setImmediately, bool isRelative) override;

private:
    friend class TweenSystem;
    EulerRotateTweener() = default;
    bool Additive() const { return mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd; }

    Getter getter_;
    Setter setter_;
    std::function<Vector3()> position_;
    Vector3 end_;
    Vector3 startEuler_;
    Vector3 change_;
    Quaternion startRotation_;
    RotateMode mode_ = RotateMode::Fast;
    bool lookAt_ = false;
    bool fromSet_ = false;
    Vector3 towards_;
    Vector3 up_{0, 1, 0};
    AxisConstraint axis_ = AxisConstraint::None;
};

}  // namespace engine
