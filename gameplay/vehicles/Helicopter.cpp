/*
 * Turns stick readings into forces on the rigid body in the fixed step and moves the helicopter
 * through its states. Awake gathers the parts; if one is missing, FixedUpdate and OnCollisionEnter
 * return at once. On the ground the rotor spins up until TakeOff switches to flight, and the
 * downward probe brings the state back to Land. Damage leads from OnCollisionEnter to
 * StartDestory, which schedules SetDestory; lying tilted on the ground leads straight to
 * SetDestory. Take-off and landing switch gravity, the bobbing tween and the hull colliders
 * together with the state, so a new transition has to settle these three as well.
 */
#include "gameplay/vehicles/Helicopter.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/Tween.h"

using namespace engine;

PR_REGISTER(Helicopter) {
    type.Field("isCanUse", &Helicopter::isCanUse);
    type.Field("isEasyMode", &Helicopter::isEasyMode);
    type.Field("hp", &Helicopter::hp);
    type.Field("maxHeight", &Helicopter::maxHeight);
    type.Field("powerSpeed", &Helicopter::powerSpeed);
    type.Field("powerValue", &Helicopter::powerValue);
    type.Field("upAcceleration", &Helicopter::upAcceleration);
    type.Field("sideAcceleration", &Helicopter::sideAcceleration);
    type.Field("forwardAcceleration", &Helicopter::forwardAcceleration);
    type.Field("maxSpeed", &Helicopter::maxSpeed);
    type.Field("stableValue", &Helicopter::stableValue);
    type.Field("landDetectDistance", &Helicopter::landDetectDistance);
    type.Field("bodyAngle", &Helicopter::bodyAngle);
    type.Field("rigibody", &Helicopter::rigibody);
    type.Field("body", &Helicopter::body);
    type.Field("state", &Helicopter::state);
    type.Field("hitEffect", &Helicopter::hitEffect);
    type.Field("fireEffct", &Helicopter::fireEffct);
    type.Field("expoEffct", &Helicopter::expoEffct);
    type.Field("breakBodys", &Helicopter::breakBodys);
    type.Field("uper", &Helicopter::uper);
    type.Field("center", &Helicopter::center);
    type.Field("landTime", &Helicopter::landTime);
    type.Method("OpenColliders", &Helicopter::OpenColliders);
    type.Method("CloseColliders", &Helicopter::CloseColliders);
    type.Method("StartDestory", &Helicopter::StartDestory);
    type.Method("SetDestory", &Helicopter::SetDestory);
}

namespace {
constexpr const char* kProbeName = "ParkCube";
constexpr const char* kAirWallTag = "AirWall";
// Angles of the root as the flight model reads them: 0 to 360 degrees.
float Wrap360(float a) {
    // fmod keeps the sign of its input: 390 becomes 30, while -30 stays -30 and is lifted to 330
    // below.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

float Helicopter::Axis(const char* name) const {
    // A non-finite reading counts as a centred stick, because a NaN passed on to the forces would
    // spread into the body's motion.
    float v = VirtualJoystick::GetAxis(name);
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

void Helicopter::Awake() {
    if (!rigibody) rigibody = GetComponent<Rigidbody>();
    Transform* b = body.get();
    if (b) {
        // Handles set in the data win; the search by name fills just the empty ones.
        if (!center) center = b->Find("Center");
        if (!uper) uper = b->Find("Up");
    }
    std::string missing;
    auto need = [&missing](bool ok, const char* what) {
        if (ok) return;
        if (!missing.empty()) missing += ", ";
        missing += what;
    };
    need(b != nullptr, "body");
    need(center.get() != nullptr, "\"Center\"");
    need(uper.get() != nullptr, "\"Up\"");
    need(rigibody.get() != nullptr, "a rigid body");
    need(transform()->Find(kProbeName) != nullptr, "the probe \"ParkCube\"");
    if (!missing.empty()) {
        complete_ = false;
        Log::Error(fmt::format("Helicopter {} lacks {}: it cannot be flown", gameObject()->name(), missing),
                   gameObject());
        return;
    }
    // A helicopter placed in the air starts as TakeOff would leave it, with full power, but
    // without raising onTakeOff.
    if (state == HelicoperState::Fly) {
        powerValue = 1;
        SetGravity(false);
        StartBob();
        OpenColliders();
    } else {
        CloseColliders();
    }
}

// The bobbing tween loops without end, so it has to be stopped by hand before the body goes away.
void Helicopter::OnDestroy() { StopBob(); }

void Helicopter::SetGravity(bool on) {
    if (Rigidbody* rb = rigibody.get()) rb->set_useGravity(on);
}

void Helicopter::StartBob() {
    Transform* b = body.get();
    // A second tween on the same body would fight the first, and bob_ could then stop just one of
    // them.
    if (!b || bob_) return;
    bob_ = DOLocalMoveY(b, 1, 1)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}

void Helicopter::StopBob() { bob_.Kill(); }

void Helicopter::OpenColliders() {
    if (Transform* up = uper.get())
        for (Collider* c : up->gameObject()->GetComponentsInChildren<Collider>(true)) c->set_enabled(true);
}

void Helicopter::CloseColliders() {
    // With these colliders off, OnCollisionEnter finds no contact under `uper`, so a landed
    // helicopter loses no hit points.
    if (Transform* up = uper.get())
        for (Collider* c : up->gameObject()->GetComponentsInChildren<Collider>(true)) c->set_enabled(false);
}

// Subtracting 180 makes the sign point the short way back to level. With the default stableValue
// of 0.0001, a roll of 10 degrees gives r = -170 and a change of -0.017 about the forward axis,
// and a roll of 350 gives +0.017. The change is applied once per fixed step.
void Helicopter::Stabilize() {
    Rigidbody* rb = rigibody.get();
    Vector3 e = transform()->eulerAngles();
    float r = Wrap360(e.z) - 180;
    float p = Wrap360(e.x) - 180;
    // Points toward level, strongest near level; a band around upside down gets nothing.
    if (std::fabs(r) > 5) rb->AddTorque(transform()->forward() * (stableValue * r), ForceMode::VelocityChange);
    if (std::fabs(p) > 5) rb->AddTorque(transform()->right() * (stableValue * p), ForceMode::VelocityChange);
}

void Helicopter::TakeOff() {
    // The state is set before the event, so listeners already see Fly.
    state = HelicoperState::Fly;
    SetGravity(false);
    OpenColliders();
    onTakeOff.Invoke();
    StartBob();
}

void Helicopter::FixedUpdate() {
    if (!complete_ || destroyed_) return;
    Rigidbody* rb = rigibody.get();
    if (!rb) return;
    // Without control just the self-righting runs: rotor power, landing probe, speed cap and
    // ceiling are skipped, and the state stays as it was.
    if (!isCanUse) {
        Stabilize();
        return;
    }
    const float dt = Time::fixedDeltaTime();
    const float lift = Axis("LeftVertical");
    if (state == HelicoperState::Land) {
        const float step = powerSpeed * dt;
        const float goal = lift > 0 ? 1.0f : 0.0f;
        // Snaps to the goal once it is within one step, so the power lands exactly on 1, which the
        // take-off test needs. At the default powerSpeed of 0.1 the lift must be held for 10 s
        // from standstill; letting go runs the power down at the same rate.
        powerValue = std::fabs(goal - powerValue) <= step ? goal : powerValue + (goal > powerValue ? step : -step);
        if (lift > 0 && powerValue >= 1) TakeOff();
        if (state == HelicoperState::Land) {
            float z = Wrap360(transform()->eulerAngles().z);
            // True for a roll between 30 and 330 degrees, so a tilt of more than 30 to either
            // side. Flying refills landTime to 3 s and standing upright does not, so separate
            // spells of tilt on the ground add up.
            if (std::fabs(z - 180) < 150) {
                landTime -= dt;
                if (landTime < 0) {
                    SetDestory();
                    // Going on would let the landing check below set the wreck's state back to
                    // Land.
                    return;
                }
            }
        }
    }
    if (state == HelicoperState::Fly) {
        landTime = 3;
        const float vertical = Axis("Vertical");
        const float horizontal = Axis("Horizontal");
        // At the ceiling only a push down is taken, so the helicopter rests exactly there.
        if (transform()->position().y < maxHeight || (lift < 0 && transform()->position().y <= maxHeight))
            rb->AddForce(transform()->up() * (upAcceleration * lift), ForceMode::Acceleration);
        // Closes a part of the gap to the wanted tilt per step: at a step of 0.02 s roll covers 4
        // % and pitch 2 %. The limit of 1 keeps a long step from overshooting.
        bodyAngle.z += (-30 * horizontal - bodyAngle.z) * std::min(1.0f, 2 * dt);
        bodyAngle.x += (30 * vertical - bodyAngle.x) * std::min(1.0f, dt);
        if (Transform* b = body.get()) b->set_localEulerAngles(Vector3(bodyAngle.x, 0, bodyAngle.z));
        // The pushes use the root's axes, not those of `body`, so the tilt set above does not
        // change their direction.
        rb->AddForce(transform()->forward() * (forwardAcceleration * vertical), ForceMode::Acceleration);
        if (!isEasyMode) {
            rb->AddForce(transform()->right() * (sideAcceleration * horizontal), ForceMode::Acceleration);
            rb->AddTorque(Vector3(0, Axis("LeftHorizontal"), 0), ForceMode::Acceleration);
        } else {
            rb->AddTorque(Vector3(0, horizontal, 0), ForceMode::Acceleration);
        }
        Stabilize();
        Vector3 v = rb->velocity();
        float speed = v.magnitude();
        // Scales the whole vector, climb included, and so keeps the direction: at speed 20 with a
        // cap of 10 each component is halved. The inner test avoids dividing by a speed near zero
        // when the cap is 0.
        if (speed > maxSpeed) rb->set_velocity(speed > 0.00001f ? v * (maxSpeed / speed) : Vector3());
    } else if (state == HelicoperState::Destroying) {
        // Brings the rotor power to 0.6 from either side at 0.8 per second; from full power that
        // takes half a second.
        powerValue = powerValue > 0.6f ? std::max(0.6f, powerValue - 0.8f * dt) : std::min(0.6f, powerValue + 0.8f * dt);
        if (Transform* b = body.get()) b->Rotate(Vector3(0, 250 * dt, 0));
        SetGravity(true);
        rb->AddTorque(Vector3(3, 0, 1), ForceMode::Acceleration);
        // Here the sign of the tilt alone counts, so the righting push has a constant strength,
        // unlike in Stabilize. It works against the steady tumbling torque added above.
        stableValue = 1;
        Vector3 e = transform()->eulerAngles();
        float r = Wrap360(e.z) - 180, p = Wrap360(e.x) - 180;
        if (r > 0) rb->AddTorque(transform()->forward() * stableValue, ForceMode::Acceleration);
        else if (r < 0) rb->AddTorque(transform()->forward() * -stableValue, ForceMode::Acceleration);
        if (p > 0) rb->AddTorque(transform()->right() * stableValue, ForceMode::Acceleration);
        else if (p < 0) rb->AddTorque(transform()->right() * -stableValue, ForceMode::Acceleration);
    }
    // The lift test is needed because the ground is still within probe range just after take-off;
    // without it the helicopter would land again in the same step. A burning helicopter can land
    // here too, and its delayed SetDestory still follows.
    if (lift <= 0 && GroundBelow()) {
        StopBob();
        state = HelicoperState::Land;
        CloseColliders();
        onLand.Invoke();
        SetGravity(true);
    }
    Vector3 pos = transform()->position();
    if (pos.y > maxHeight) {
        pos.y = maxHeight;
        rb->set_position(pos);
        transform()->set_position(pos);
        Vector3 v = rb->velocity();
        // Dropping the climb speed keeps the body from rising past the ceiling again in the next
        // step.
        v.y = 0;
        rb->set_velocity(v);
    }
}

// Triggers are not ground: the water it drops or a fire's volume must not land it mid-air. Nor is
// a loose body (a moving rigidbody): goods it has just dropped fall through the probe below it.
bool Helicopter::GroundBelow() const {
    // Looks through the hits rather than taking the nearest, since a loose body may lie between
    // the helicopter and the real ground.
    for (const RaycastHit& hit : Physics::RaycastAll(transform()->position(), Vector3(0, -1, 0), landDetectDistance, ~0,
                                                     QueryTriggerInteraction::Ignore))
        if (!hit.rigidbody || hit.rigidbody->isKinematic()) return true;
    return false;
}

void Helicopter::OnCollisionEnter(const Collision& collision) {
    if (!complete_ || collision.gameObject == nullptr) return;
    if (collision.gameObject->CompareTag(kAirWallTag)) return;
    if (!collision.contacts.empty()) {
        const ContactPoint& first = collision.contacts.front();
        Transform* up = uper.get();
        // The first contact alone decides. It must belong to the upper hull and the rotor must
        // have some power; each such collision costs one hit point, so the default 3 last for
        // three.
        if (up && first.thisCollider && first.thisCollider->transform()->IsChildOf(up) && powerValue != 0) {
            if (hitEffect) Instantiate(hitEffect, first.point, Quaternion());
            onHit.Invoke();
            hp -= 1;
        }
    }
    // Also tested after a collision that did no damage, so a helicopter whose data gives it 0 hit
    // points breaks apart at its first touch other than an air wall.
    if (hp <= 0 && (state == HelicoperState::Land || state == HelicoperState::Fly)) StartDestory();
}

void Helicopter::StartDestory() {
    // A burning helicopter may land and be hit again: the break-apart runs once.
    if (destroyStarted_ || destroyed_) return;
    destroyStarted_ = true;
    state = HelicoperState::Destroying;
    if (fireEffct) {
        // The fire is parented to the centre, so it moves with the falling helicopter and vanishes
        // with it.
        if (Transform* c = center.get()) Instantiate(fireEffct, c->position(), c->rotation(), c);
    }
    // Called by name, so this text has to match the name registered above.
    Invoke("SetDestory", kBreakApartDelay);
}

void Helicopter::SetDestory() {
    // The tilt timer may get here before the delayed call does; the later one then does nothing.
    // The flag is set before onCrash, so a listener cannot start a second wreck.
    if (destroyed_) return;
    destroyed_ = true;
    destroyStarted_ = true;
    StopBob();
    state = HelicoperState::Destroy;
    // Poses are taken before the root shrinks away (the pieces and the centre are under it).
    struct Piece {
        GameObject* original;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Piece> pieces;
    for (const Handle<GameObject>& entry : breakBodys) {
        GameObject* piece = entry.get();
        if (!piece) continue;
        MeshFilter* filter = piece->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;  // a wreck piece without a mesh has no shape
        pieces.push_back({piece, piece->transform()->position(), piece->transform()->rotation()});
    }
    Transform* c = center.get();
    const Vector3 blastAt = c ? c->position() : transform()->position();
    const Quaternion blastTurn = c ? c->rotation() : transform()->rotation();
    transform()->set_localScale(Vector3(0, 0, 0));
    // Created without a parent, unlike the fire, so the shrinking and deactivating of the root
    // does not hide it.
    if (expoEffct) Instantiate(expoEffct, blastAt, blastTurn);
    onCrash.Invoke();
    for (const Piece& p : pieces) {
        // Copies are used because the originals disappear with the root. Each copy gets the pose
        // saved before the shrinking and its original's local scale.
        GameObject* copy = Instantiate(p.original, p.position, p.rotation);
        copy->transform()->set_localScale(p.original->transform()->localScale());
        copy->SetActive(true);
        auto* rb = copy->AddComponent<Rigidbody>();
        rb->set_mass(kWreckMass);
        // A mesh collider on a moving body has to be convex to collide in the common physics
        // engines.
        copy->AddComponent<MeshCollider>()->set_convex(true);
    }
    gameObject()->SetActive(false);
}
