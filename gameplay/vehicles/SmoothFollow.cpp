/*
 * One of three engine callbacks, chosen by updateType, runs UpdateCamera, which eases angles,
 * anchor offset and position toward what nowFollowData asks for. View switches go through
 * GetCameraValue: it copies a view into nowFollowData, sends a message to the object and, for a
 * cut, runs the same step with exact placement. A faded switch parks its view in sfdsave until
 * FadeChange is called by name. wantAngle, wantPosition and jumpangleOffset survive a switch, so a
 * smooth one starts from where the camera stands.
 */
#include "gameplay/vehicles/SmoothFollow.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/Tween.h"
#include "framework/shell/FadeEffect.h"

using namespace engine;

PR_REGISTER(SmoothFollow) {
    type.Field("updateType", &SmoothFollow::updateType);
    type.Field("target", &SmoothFollow::target);
    type.Field("nowFollowData", &SmoothFollow::nowFollowData);
    type.Field("cameraList", &SmoothFollow::cameraList);
    type.Field("nextTarget", &SmoothFollow::nextTarget);
    type.Method("FadeChange", &SmoothFollow::FadeChange);
    type.Method("ChangeTarget", &SmoothFollow::ChangeTarget);
}

namespace {

// The first pass of a cut may do no more than find the anchor, so at least two are needed to place
// it.
constexpr int kCutSteps = 3;
// Rate at which an axis without damping settles on its offset angle.
constexpr float kHeldAxisRate = 3;
constexpr float kJumpTiltRate = 5;

// Returns a reference so that loops over k = 0..2 can write the component; any k other than 0 or 1
// means z.
float& Axis(Vector3& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }
float Axis(const Vector3& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

}  // namespace

void SmoothFollow::Start() { gameObject()->SendMessage("CameraDataFreash", {}, SendMessageOptions::DontRequireReceiver); }

// Speed is measured whatever updateType says, and before the step, because the jump tilt reads it.
void SmoothFollow::Update() {
    MeasureTargetSpeed();
    if (updateType == SmoothFollowUpdateType::Update) UpdateCamera(false);
}

void SmoothFollow::LateUpdate() {
    if (updateType == SmoothFollowUpdateType::LateUpdate) UpdateCamera(false);
    else if (updateType == SmoothFollowUpdateType::Update) KeepSeatOnTarget();
}

void SmoothFollow::KeepSeatOnTarget() {
    // A view from inside the target (no distance, no position easing) must sit exactly where the
    // target is drawn. Update saw an interpolating body's stepped pose, which runs up to a physics
    // step ahead of the drawn one: at speed the driver's seat would pass through the dashboard.
    Transform* t = target.get();
    const SmoothFollowData& d = nowFollowData;
    if (!t || d.usePositionDamping || d.distance != 0) return;
    // Only the position is redone; the rotation stays as Update left it.
    transform()->set_position(t->position());
}

void SmoothFollow::FixedUpdate() {
    if (updateType == SmoothFollowUpdateType::FixedUpdate) UpdateCamera(false);
}

// oldSpeed holds a position, not a speed: a rise from y 2 to 2.1 in 0.02 s gives targetSpeed.y =
// 5. A zero dt is skipped because it would be divided by.
void SmoothFollow::MeasureTargetSpeed() {
    Transform* t = target.get();
    float dt = Time::deltaTime();
    if (!t || dt == 0) return;
    Vector3 p = t->position();
    targetSpeed = (p - oldSpeed) / dt;
    oldSpeed = p;
}

bool SmoothFollow::FindAnchor() {
    if (AnchorPoint) return true;
    if (Transform* a = transform()->Find("AnchorPoint")) AnchorPoint = a;
    return static_cast<bool>(AnchorPoint);
}

// Each easing covers rate * dt of the remaining gap, clamped to 1 so that a long frame lands on
// the goal instead of passing it: rate 5 covers 10% at 0.02 s and everything from 0.2 s on.
void SmoothFollow::UpdateCamera(bool cut) {
    Transform* t = target.get();
    if (!t) return;
    const float dt = Time::deltaTime();
    SmoothFollowData& d = nowFollowData;
    const Vector3 targetAngles = t->eulerAngles();

    if (d.motionType == CameraMotionType::Axle3LerpMode) {
        for (int k = 0; k < 3; ++k) {
            float damping = Axis(d.rotationVec3Damping, k);
            float goal = Axis(d.angleOffset, k);
            float rate = kHeldAxisRate * dt;
            // A damped axis follows the target's angle plus the offset: target 90 and offset 10
            // give goal 100. An undamped one ignores the target and settles on 10.
            if (damping != 0) {
                goal += Axis(targetAngles, k);
                rate = damping * dt;
            }
            float& angle = Axis(wantAngle, k);
            // LerpAngle takes the short way round, so 350 to 10 turns 20 degrees, not 340.
            angle = Mathf::LerpAngle(angle, goal, Mathf::Clamp01(rate));
        }
    }

    float tilt = 0;
    // With factor 1 and limits of -20 and 20, a vertical speed of 30 tilts by 20. With the effect
    // off the goal is 0, so a leftover tilt fades out rather than jumping.
    if (d.useJumpRoateEffect) tilt = Mathf::Clamp(d.jumpRotateValue * targetSpeed.y, d.jumpMinAngle, d.jumpMaxAngle);
    jumpangleOffset += (tilt - jumpangleOffset) * Mathf::Clamp01(kJumpTiltRate * dt);

    if (d.motionType == CameraMotionType::AxleSingleLerpMode) {
        // Here the offset turns in the target's own frame, while the per-axis mode adds plain
        // angles.
        Quaternion goal = t->rotation() * Quaternion::Euler(d.angleOffset);
        Quaternion eased = Quaternion::Lerp(Quaternion::Euler(wantAngle), goal, Mathf::Clamp01(d.singleRotationDamping * dt));
        wantAngle = eased.eulerAngles();
    }

    // The anchor lies behind the rig along its z: offset (0, 3, 1) with distance 10 gives (0, 3,
    // -9).
    const Vector3 anchorGoal(d.positionOffset.x, d.positionOffset.y, d.positionOffset.z - d.distance);
    wantPosition = Vector3::Lerp(wantPosition, anchorGoal, Mathf::Clamp01(d.distanceDamping * dt));
    if (AnchorPoint) AnchorPoint->set_localPosition(cut ? anchorGoal : wantPosition);
    else FindAnchor();

    // Drift changes only the active copy, so applying the view again starts it afresh. Cut passes
    // skip it, or one switch would advance it several times.
    if (!cut) {
        if (d.useLineRotate) d.angleOffset += d.rotateSpeed * dt;
        if (d.useLineMove) d.positionOffset += d.lineMoveSpeed * dt;
    }

    Transform* rig = transform();
    if (cut) {
        rig->SetPositionAndRotation(t->position(), Quaternion::Euler(targetAngles + d.angleOffset));
        return;
    }
    // The tilt is added on the way out and never stored in wantAngle; otherwise it would feed into
    // the next step's easing.
    rig->set_rotation(Quaternion::Euler(wantAngle.x + jumpangleOffset, wantAngle.y, wantAngle.z));
    if (!d.usePositionDamping) {
        rig->set_position(t->position());
        return;
    }
    // In the target's frame the goal is the origin, so each axis just shrinks toward 0: 5 units at
    // rate 2 and dt 0.1 become 4.
    Vector3 local = t->InverseTransformPoint(rig->position());
    for (int k = 0; k < 3; ++k) {
        float rate = Axis(d.positionDamping, k);
        float& v = Axis(local, k);
        v = rate == 0 ? 0 : Mathf::Lerp(v, 0, Mathf::Clamp01(rate * dt));
    }
    rig->set_position(t->TransformPoint(local));
}

// The pointer leads into cameraList and is good only until that list changes.
const SmoothFollowData* SmoothFollow::ReturnCamera(const std::string& name) const {
    for (const auto& data : cameraList)
        if (data.name == name) return &data;
    return nullptr;
}

void SmoothFollow::ChangeCameraByName(const std::string& name, bool smooth) { GetCameraValue(ReturnCamera(name), smooth); }

void SmoothFollow::GetCameraValue(const SmoothFollowData* data, bool smooth) {
    if (!data) {
        Log::Warning("没有这个名字的摄像头.", this);
        return;
    }
    nowFollowData = *data;  // copy first: `data` may point into the list a receiver changes
    gameObject()->SendMessage("CameraDataFreash", {}, SendMessageOptions::DontRequireReceiver);
    if (!smooth) {
        for (int i = 0; i < kCutSteps; ++i) UpdateCamera(true);
        // The eased state takes over the placed pose; without this the next ordinary step would
        // ease from the old view and undo the cut.
        wantAngle = transform()->eulerAngles();
        if (AnchorPoint) wantPosition = AnchorPoint->localPosition();
    }
    if (Transform* next = nextTarget.get()) {
        // The waiting target is used once; later switches keep the current one.
        target = next;
        nextTarget = nullptr;
    }
}

void SmoothFollow::ChangeCameraByNameWithFade(const std::string& name, float fadeTime, float holdTime) {
    // Stored by value, so list edits during the fade do not reach it. An unknown name clears it,
    // or the fade would apply an earlier request.
    if (const SmoothFollowData* data = ReturnCamera(name)) sfdsave = *data;
    else sfdsave.reset();
    // Returns at once while any fade runs; a running fade of ours then applies the newest view.
    FadeEffect::DoFade(fadeTime, gameObject(), "FadeChange", holdTime);
}

void SmoothFollow::FadeChange() {
    if (sfdsave) {
        SmoothFollowData data = *sfdsave;
        GetCameraValue(&data, false);
    } else {
        GetCameraValue(nullptr, false);
    }
}

void SmoothFollow::ChangeTarget(Transform* t) {
    target = t;
    gameObject()->SendMessage("CameraDataFreash", {}, SendMessageOptions::DontRequireReceiver);
}

// The active view keeps its own copy and sees the new data only when applied again.
void SmoothFollow::FreashCameraData(const std::string& name, const SmoothFollowData& data) {
    for (auto& entry : cameraList)
        if (entry.name == name) entry = data;
}

void SmoothFollow::OverrideCamera(const SmoothFollowData& data) {
    for (auto& entry : cameraList) {
        if (entry.name != data.name) continue;
        entry = data;
        // This is no switch: no message is sent and nothing is cut, so the rig eases into the new
        // values.
        if (nowFollowData.name == data.name) nowFollowData = entry;
        break;
    }
    Log::Info("Override:" + data.name, this);
}

void SmoothFollow::ShakeCamera(float duration, float strength, int vibrato, float randomness, bool snapping) {
    // A shake whose tween died without completing (its camera went) no longer counts as running.
    if (isShaking && shake_) return;
    isShaking = false;
    if (!nowFollowData.useShake) return;
    if (!FindAnchor()) return;
    Transform* camera = nullptr;
    // A camera on the anchor itself is passed over, because UpdateCamera writes the anchor's local
    // position and would fight the shake.
    if (Camera* c = AnchorPoint->gameObject()->GetComponentInChildren<Camera>(true); c && c->transform() != AnchorPoint.get())
        camera = c->transform();
    else if (AnchorPoint->childCount() > 0)
        camera = AnchorPoint->GetChild(0);
    if (!camera) return;
    isShaking = true;
    // The callback holds handles, not raw pointers, since either object may be gone when the shake
    // ends.
    Handle<Transform> shaken = camera;
    Handle<SmoothFollow> self = this;
    shake_ = DOShakePosition(camera, duration, strength, vibrato, randomness, snapping)
                 ->SetLink(this)
                 ->OnComplete([shaken, self] {
                     if (Transform* c = shaken.get()) c->set_localPosition(Vector3::zero());
                     if (SmoothFollow* s = self.get()) s->isShaking = false;
                 });
}
