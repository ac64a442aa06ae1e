/*
 * Builds the tweens that move, turn, scale, punch, shake or jump a transform. A shortcut first
 * turns away a null transform, itself or through the overload it forwards to. It then passes the
 * end value or offsets to a tweener, mostly through the helpers in the unnamed namespace, together
 * with lambdas that read and write one property. The tweener is spawned from TweenSystem, set up,
 * and given the transform as its target. The shortcuts hold no state and do not read the transform
 * themselves: access goes through the lambdas, which keep the bare pointer.
 */
#include "engine/tween/TransformShortcuts.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/EulerRotateTweener.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweener.h"
#include "engine/tween/WaypointTweener.h"

namespace engine {

namespace {

// The setters capture the raw transform: the tween checks its target before every call.
bool Usable(Transform* t, const char* shortcut) {
    // The shortcut's name goes into the warning, so the log tells which call was given null.
    // Callers must return Tween::Inert() on false, which keeps a chain of settings after the
    // shortcut valid.
    if (t) return true;
    Log::Warning(std::string(shortcut) + ": no transform given; no tween made");
    return false;
}

// T selects the tweener, while G and S are deduced so that lambdas can be passed straight in.
// SetTarget is not optional here: without it OwnersAlive has no target to test, and the pointer
// held by the lambdas could outlive the transform.
template <class T, class G, class S>
Tween* Value(Transform* t, G getter, S setter, const T& end, float duration, bool snapping) {
    auto* tween = TweenSystem::Get().Spawn<ValueTweener<T>>();
    tween->Setup(std::move(getter), std::move(setter), end, duration);
    tween->SetSnapping(snapping);
    return tween->SetTarget(t);
}

// Names the component that the one-axis helpers read and write.
enum Axis { kX, kY, kZ };

float Component(const Vector3& v, Axis a) { return a == kX ? v.x : (a == kY ? v.y : v.z); }
// The conditional yields a reference to the chosen member, so the assignment changes v in place.
// As in Component, a value that is neither kX nor kY ends at z.
void SetComponent(Vector3& v, Axis a, float value) { (a == kX ? v.x : (a == kY ? v.y : v.z)) = value; }

// Tweens one world coordinate as a float. Two such tweens on different axes can run on the same
// transform together, because neither keeps a copy of the other coordinates.
Tween* WorldAxis(Transform* t, Axis a, float end, float duration, bool snapping) {
    return Value<float>(
        t, [t, a] { return Component(t->position(), a); },
        [t, a](float v) {
            // The position is read afresh at each write, so the other two axes keep what was last
            // given to them. With the transform at (1, 2, 3), axis kY and v = 5, this writes (1,
            // 5, 3).
            Vector3 p = t->position();
            SetComponent(p, a, v);
            t->set_position(p);
        },
        end, duration, snapping);
}

Tween* LocalAxis(Transform* t, Axis a, float end, float duration, bool snapping) {
    return Value<float>(
        t, [t, a] { return Component(t->localPosition(), a); },
        [t, a](float v) {
            // Read again for the same reason as in WorldAxis: a copy taken earlier would undo
            // changes made to the other axes meanwhile.
            Vector3 p = t->localPosition();
            SetComponent(p, a, v);
            t->set_localPosition(p);
        },
        end, duration, snapping);
}

// Scale shortcuts offer no snapping, so false is passed on. Otherwise this works like LocalAxis,
// again changing one component of a fresh copy.
Tween* ScaleAxis(Transform* t, Axis a, float end, float duration) {
    return Value<float>(
        t, [t, a] { return Component(t->localScale(), a); },
        [t, a](float v) {
            Vector3 s = t->localScale();
            SetComponent(s, a, v);
            t->set_localScale(s);
        },
        end, duration, false);
}

// The end is given as Euler angles, but the transform is read and written as a quaternion; the
// tweener bridges the two according to mode. The flag local decides which pair of accessors is
// captured, and both must belong to the same space.
Tween* Rotate(Transform* t, bool local, const Vector3& end, float duration, RotateMode mode) {
    auto* tween = TweenSystem::Get().Spawn<EulerRotateTweener>();
    if (local)
        tween->Setup([t] { return t->localRotation(); }, [t](Quaternion q) { t->set_localRotation(q); }, end,
                     duration, mode);
    else
        tween->Setup([t] { return t->rotation(); }, [t](Quaternion q) { t->set_rotation(q); }, end, duration, mode);
    return tween->SetTarget(t);
}

// Shared by the punches and shakes. The caller has already worked out the whole list of offsets,
// which is moved into the tweener, so the motion is fixed when the shortcut is called and not when
// the tween starts.
Tween* Waypoints(Transform* t, WaypointTweener::Getter getter, WaypointTweener::Setter setter,
                 std::vector<Vector3> offsets, float duration, bool snapping) {
    auto* tween = TweenSystem::Get().Spawn<WaypointTweener>();
    tween->Setup(std::move(getter), std::move(setter), std::move(offsets), duration);
    tween->SetSnapping(snapping);
    return tween->SetTarget(t);
}

// These small factories let a punch and a shake of the same property share accessors. The lambdas
// capture t by value, so they stay valid after the factory returns.
WaypointTweener::Getter LocalPositionGetter(Transform* t) { return [t] { return t->localPosition(); }; }
WaypointTweener::Setter LocalPositionSetter(Transform* t) { return [t](Vector3 v) { t->set_localPosition(v); }; }
WaypointTweener::Getter LocalScaleGetter(Transform* t) { return [t] { return t->localScale(); }; }
WaypointTweener::Setter LocalScaleSetter(Transform* t) { return [t](Vector3 v) { t->set_localScale(v); }; }
// Rotation goes through Euler angles here because the waypoint tweener works on Vector3 values, so
// a punch or shake is added in degrees per axis.
WaypointTweener::Getter LocalEulerGetter(Transform* t) { return [t] { return t->localEulerAngles(); }; }
WaypointTweener::Setter LocalEulerSetter(Transform* t) { return [t](Vector3 v) { t->set_localEulerAngles(v); }; }

// As in Rotate, local chooses between the local and the world position, and getter and setter must
// agree. The end, power and jump count go to the tweener unchecked.
Tween* Jump(Transform* t, bool local, const Vector3& end, float power, int jumps, float duration, bool snapping) {
    auto* tween = TweenSystem::Get().Spawn<JumpTweener>();
    if (local)
        tween->Setup([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, end, power,
                     jumps, duration);
    else
        tween->Setup([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, end, power, jumps,
                     duration);
    tween->SetSnapping(snapping);
    return tween->SetTarget(t);
}

}  // namespace

Tween* DOMove(Transform* t, const Vector3& end, float duration, bool snapping) {
    // The test comes before the lambdas are built, so no tweener is spawned for a null transform.
    if (!Usable(t, "DOMove")) return Tween::Inert();
    return Value<Vector3>(t, [t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, end, duration,
                          snapping);
}
Tween* DOMoveX(Transform* t, float end, float duration, bool snapping) {
    // The conditional evaluates one branch only, so WorldAxis never sees a null transform. The
    // other one-line shortcuts rely on the same pattern.
    return Usable(t, "DOMoveX") ? WorldAxis(t, kX, end, duration, snapping) : Tween::Inert();
}
Tween* DOMoveY(Transform* t, float end, float duration, bool snapping) {
    return Usable(t, "DOMoveY") ? WorldAxis(t, kY, end, duration, snapping) : Tween::Inert();
}
Tween* DOMoveZ(Transform* t, float end, float duration, bool snapping) {
    return Usable(t, "DOMoveZ") ? WorldAxis(t, kZ, end, duration, snapping) : Tween::Inert();
}

Tween* DOLocalMove(Transform* t, const Vector3& end, float duration, bool snapping) {
    // The end is in the parent's space, in contrast to DOMove, and the lambdas therefore use
    // localPosition on both sides.
    if (!Usable(t, "DOLocalMove")) return Tween::Inert();
    return Value<Vector3>(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, end,
                          duration, snapping);
}
Tween* DOLocalMoveX(Transform* t, float end, float duration, bool snapping) {
    return Usable(t, "DOLocalMoveX") ? LocalAxis(t, kX, end, duration, snapping) : Tween::Inert();
}
Tween* DOLocalMoveY(Transform* t, float end, float duration, bool snapping) {
    return Usable(t, "DOLocalMoveY") ? LocalAxis(t, kY, end, duration, snapping) : Tween::Inert();
}
Tween* DOLocalMoveZ(Transform* t, float end, float duration, bool snapping) {
    return Usable(t, "DOLocalMoveZ") ? LocalAxis(t, kZ, end, duration, snapping) : Tween::Inert();
}

Tween* DOScale(Transform* t, const Vector3& end, float duration) {
    if (!Usable(t, "DOScale")) return Tween::Inert();
    return Value<Vector3>(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, end,
                          duration, false);
}
// Scales evenly: an end of 2 becomes (2, 2, 2). The null test is left to the Vector3 overload, so
// the warning appears once.
Tween* DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3(end, end, end), duration); }
Tween* DOScaleX(Transform* t, float end, float duration) {
    return Usable(t, "DOScaleX") ? ScaleAxis(t, kX, end, duration) : Tween::Inert();
}
Tween* DOScaleY(Transform* t, float end, float duration) {
    return Usable(t, "DOScaleY") ? ScaleAxis(t, kY, end, duration) : Tween::Inert();
}
Tween* DOScaleZ(Transform* t, float end, float duration) {
    return Usable(t, "DOScaleZ") ? ScaleAxis(t, kZ, end, duration) : Tween::Inert();
}

Tween* DORotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
    return Usable(t, "DORotate") ? Rotate(t, false, end, duration, mode) : Tween::Inert();
}
Tween* DOLocalRotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
    return Usable(t, "DOLocalRotate") ? Rotate(t, true, end, duration, mode) : Tween::Inert();
}

// Interpolates between quaternions directly, so there is no RotateMode to choose and no Euler end
// value involved.
Tween* DORotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    if (!Usable(t, "DORotateQuaternion")) return Tween::Inert();
    return Value<Quaternion>(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->set_rotation(q); }, end,
                             duration, false);
}
Tween* DOLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    if (!Usable(t, "DOLocalRotateQuaternion")) return Tween::Inert();
    return Value<Quaternion>(t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->set_localRotation(q); },
                             end, duration, false);
}

// The position is passed as a getter beside the rotation accessors, so the tweener can ask where
// the transform stands instead of relying on a direction worked out during this call.
Tween* DOLookAt(Transform* t, const Vector3& towards, float duration, AxisConstraint axis, const Vector3& up) {
    if (!Usable(t, "DOLookAt")) return Tween::Inert();
    auto* tween = TweenSystem::Get().Spawn<EulerRotateTweener>();
    tween->SetupLookAt([t] { return t->rotation(); }, [t](Quaternion q) { t->set_rotation(q); },
                       [t] { return t->position(); }, towards, axis, up, duration);
    return tween->SetTarget(t);
}

// The punch moves the local position, so it follows a moving parent. The duration is used twice:
// to build the offsets and as the length of the tween, and the two must be the same value.
Tween* DOPunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity,
                       bool snapping) {
    if (!Usable(t, "DOPunchPosition")) return Tween::Inert();
    return Waypoints(t, LocalPositionGetter(t), LocalPositionSetter(t),
                     WaypointTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration, snapping);
}
Tween* DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!Usable(t, "DOPunchScale")) return Tween::Inert();
    return Waypoints(t, LocalScaleGetter(t), LocalScaleSetter(t),
                     WaypointTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration, false);
}
Tween* DOPunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    if (!Usable(t, "DOPunchRotation")) return Tween::Inert();
    return Waypoints(t, LocalEulerGetter(t), LocalEulerSetter(t),
                     WaypointTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration, false);
}

// One strength for all axes: 2 becomes (2, 2, 2). The overload taking a Vector3 does the null test
// and the work.
Tween* DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
    return DOShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}
Tween* DOShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
    if (!Usable(t, "DOShakePosition")) return Tween::Inert();
    return Waypoints(t, LocalPositionGetter(t), LocalPositionSetter(t),
                     WaypointTweener::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut), duration,
                     snapping);
}
Tween* DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
// The offsets are applied to the local Euler angles, so strength is in degrees for each axis.
Tween* DOShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                       bool fadeOut) {
    if (!Usable(t, "DOShakeRotation")) return Tween::Inert();
    return Waypoints(t, LocalEulerGetter(t), LocalEulerSetter(t),
                     WaypointTweener::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut), duration, false);
}
Tween* DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
// A shake of 1 on an axis is an offset added to the scale, not a factor, since it uses the same
// offset list as the position shake.
Tween* DOShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    if (!Usable(t, "DOShakeScale")) return Tween::Inert();
    return Waypoints(t, LocalScaleGetter(t), LocalScaleSetter(t),
                     WaypointTweener::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut), duration, false);
}

// The false selects world space; DOLocalJump passes true to the same helper.
Tween* DOJump(Transform* t, const Vector3& end, float power, int jumps, float duration, bool snapping) {
    return Usable(t, "DOJump") ? Jump(t, false, end, power, jumps, duration, snapping) : Tween::Inert();
}
Tween* DOLocalJump(Transform* t, const Vector3& end, float power, int jumps, float duration, bool snapping) {
    return Usable(t, "DOLocalJump") ? Jump(t, true, end, power, jumps, duration, snapping) : Tween::Inert();
}

}  // namespace engine
