#pragma once
// Tween shortcuts on a Transform, with the library's names and defaults. Each tween
// has the transform as its target (so DOTween::Kill(transform) stops it, and it dies with the
// object) and reads its start value when it starts. A null transform gives the inert tween and
// a warning.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AxisConstraint.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// World position.
Tween* DOMove(Transform* transform, const Vector3& endValue, float duration, bool snapping = false);
Tween* DOMoveX(Transform* transform, float endValue, float duration, bool snapping = false);
Tween* DOMoveY(Transform* transform, float endValue, float duration, bool snapping = false);
Tween* DOMoveZ(Transform* transform, float endValue, float duration, bool snapping = false);
// Local position.
Tween* DOLocalMove(Transform* transform, const Vector3& endValue, float duration, bool snapping = false);
Tween* DOLocalMoveX(Transform* transform, float endValue, float duration, bool snapping = false);
Tween* DOLocalMoveY(Transform* transform, float endValue, float duration, bool snapping = false);
Tween* DOLocalMoveZ(Transform* transform, float endValue, float duration, bool snapping = false);
// Local scale.
Tween* DOScale(Transform* transform, const Vector3& endValue, float duration);
Tween* DOScale(Transform* transform, float endValue, float duration);
Tween* DOScaleX(Transform* transform, float endValue, float duration);
Tween* DOScaleY(Transform* transform, float endValue, float duration);
Tween* DOScaleZ(Transform* transform, float endValue, float duration);
// World / local rotation to Euler angles (degrees).
Tween* DORotate(Transform* transform, const Vector3& endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween* DOLocalRotate(Transform* transform, const Vector3& endValue, float duration,
                     RotateMode mode = RotateMode::Fast);
// World / local rotation to a quaternion, spherically.
Tween* DORotateQuaternion(Transform* transform, const Quaternion& endValue, float duration);
Tween* DOLocalRotateQuaternion(Transform* transform, const Quaternion& endValue, float duration);
// Turns the world rotation to face a point.
Tween* DOLookAt(Transform* transform, const Vector3& towards, float duration,
                AxisConstraint axisConstraint = AxisConstraint::None, const Vector3& up = Vector3(0, 1, 0));
// Punches: out towards `punch` and back, swinging `vibrato` times a second; elasticity 0..1
// sets how far the backward swings go. They end where they started.
Tween* DOPunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1, bool snapping = false);
Tween* DOPunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween* DOPunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1);
// Shakes of the local position, local rotation (degrees) and local scale; randomness in degrees
// (0..180). They end where they started.
Tween* DOShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween* DOShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween* DOShakeRotation(Transform* transform, float duration, float strength = 90, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
Tween* DOShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
Tween* DOShakeScale(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween* DOShakeScale(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
// Jumps to a world / local position.
Tween* DOJump(Transform* transform, const Vector3& endValue, float jumpPower, int numJumps, float duration,
              bool snapping = false);
Tween* DOLocalJump(Transform* transform, const Vector3& endValue, float jumpPower, int numJumps, float duration,
                   bool snapping = false);

}  // namespace engine
