/*
 * Turns an object from a start to an end rotation given in Euler degrees. Startup reads the
 * current rotation and reduces the tween to a start and a change_, and Apply rebuilds the result
 * from those on every update, so rounding errors do not add up. FromCurrent and FromValue store
 * their own start and set fromSet_; change_ reflects that start when Startup runs after them.
 */
#include "engine/tween/EulerRotateTweener.h"

#include <cmath>

namespace engine {

namespace {

// The shortest turn from `from` to `to` on one axis, in (-180, 180].
float ShortestTurn(float from, float to) {
    // fmod keeps the sign and stays within 360, so one correction is enough: 350 to 10 gives -340,
    // then 20. A turn of exactly -180 becomes 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    else if (d <= -180) d += 360;
    return d;
}

}  // namespace

void EulerRotateTweener::Setup(Getter getter, Setter setter, const Vector3& endEuler, float duration, RotateMode mode) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
    end_ = endEuler;
    mode_ = mode;
    SetupDuration(duration);
}

void EulerRotateTweener::SetupLookAt(Getter getter, Setter setter, std::function<Vector3()> position,
                                     const Vector3& towards, AxisConstraint axis, const Vector3& up, float duration) {
    Setup(std::move(getter), std::move(setter), Vector3(), duration, RotateMode::Fast);
    position_ = std::move(position);
    towards_ = towards;
    axis_ = axis;
    up_ = up;
    lookAt_ = true;
}

bool EulerRotateTweener::Startup() {
    const Quaternion current = getter_();
    const Vector3 currentEuler = current.eulerAngles();
    if (lookAt_) {
        const Vector3 dir = towards_ - position_();
        // With no direction to face, because target and position coincide, the current angles
        // serve as the end.
        Vector3 e = dir.sqrMagnitude() > 0 ? Quaternion::LookRotation(dir, up_).eulerAngles() : currentEuler;
        switch (axis_) {
            case AxisConstraint::X: e.y = currentEuler.y; e.z = currentEuler.z; break;
            case AxisConstraint::Y: e.x = currentEuler.x; e.z = currentEuler.z; break;
            case AxisConstraint::Z: e.x = currentEuler.x; e.y = currentEuler.y; break;
            default: break;
        }
        end_ = e;
    }
    if (fromSet_) {
        startRotation_ = Quaternion::Euler(startEuler_);
    } else {
        startRotation_ = current;
        startEuler_ = currentEuler;
    }
    // end_ is already the amount to turn here. After FromCurrent or FromValue it is an absolute
    // angle even for a relative tween, so that case has to go on to a subtraction.
    if (Additive() || (isRelative() && !fromSet_)) {
        change_ = end_;
    } else if (mode_ == RotateMode::Fast) {
        change_ = Vector3(ShortestTurn(startEuler_.x, end_.x), ShortestTurn(startEuler_.y, end_.y),
                          ShortestTurn(startEuler_.z, end_.z));
    } else {
        change_ = end_ - startEuler_;
    }
    return true;
}

void EulerRotateTweener::Apply(int, float, MoveMode) {
    const float f = static_cast<float>(IncrementalLoops()) + EasedFraction();
    Quaternion q;
    // The side of the product picks the axes: on the right the added turn is about the object's
    // own axes, on the left about the world's.
    switch (mode_) {
        case RotateMode::LocalAxisAdd: q = startRotation_ * Quaternion::Euler(change_ * f); break;
        case RotateMode::WorldAxisAdd: q = Quaternion::Euler(change_ * f) * startRotation_; break;
        default: q = Quaternion::Euler(startEuler_ + change_ * f); break;
    }
    if (!OwnersAlive()) {
        Die();
        return;
    }
    Guard([&] { setter_(q); });
}

void EulerRotateTweener::ClearValues() {
    getter_ = nullptr;
    setter_ = nullptr;
    position_ = nullptr;
    end_ = startEuler_ = change_ = towards_ = Vector3();
    up_ = Vector3(0, 1, 0);
    startRotation_ = Quaternion::identity();
    mode_ = RotateMode::Fast;
    // Setup leaves these two as they are, so a reused tweener depends on this reset.
    lookAt_ = fromSet_ = false;
    axis_ = AxisConstraint::None;
}

bool EulerRotateTweener::FromCurrent(bool isRelative) {
    if (Additive() || lookAt_) return false;
    const Vector3 current = getter_().eulerAngles();
    startEuler_ = isRelative ? current + end_ : end_;
    end_ = current;
    fromSet_ = true;
    const Quaternion start = Quaternion::Euler(startEuler_);
    Guard([&] { setter_(start); });
    return true;
}

bool EulerRotateTweener::FromValue(const void* value, const std::type_info& type, bool setImmediately,
                                   bool isRelative) {
    if (Additive() || lookAt_ || type != typeid(Vector3)) return false;
    const Vector3 from = *static_cast<const Vector3*>(value);
    const Vector3 current = getter_().eulerAngles();
    // this-> is needed because the parameter hides the tween's own flag. The end becomes absolute
    // here, since with fromSet_ Startup subtracts the start from it.
    if (this->isRelative()) end_ = current + end_;
    startEuler_ = isRelative ? current + from : from;
    fromSet_ = true;
    if (setImmediately) {
        const Quaternion start = Quaternion::Euler(startEuler_);
        Guard([&] { setter_(start); });
    }
    return true;
}

}  // namespace engine
