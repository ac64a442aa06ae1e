/*
 * Drives a car along road nodes from Update, and hands it to the physics while it recovers from a
 * bump. The state field decides who moves it: in run, Update writes the transform of a kinematic
 * body; in hit, Update returns at once and the dynamic body moves freely. OnCollisionEnter makes
 * that switch and schedules ChangeToRun to end it. nowSpeed links the two phases, as a bump zeroes
 * it and Update then builds it up again.
 */
#include "gameplay/world/NpcCar.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/world/TrafficPointInfo.h"

using namespace engine;

PR_REGISTER(NpcCar) {
    type.Field("target", &NpcCar::target);
    type.Field("ray", &NpcCar::ray);
    type.Field("rayDistance", &NpcCar::rayDistance);
    type.Field("speed", &NpcCar::speed);
    type.Field("hitSleepTime", &NpcCar::hitSleepTime);
    type.Field("groundLayer", &NpcCar::groundLayer);
    type.Field("barrierLayer", &NpcCar::barrierLayer);
    type.Field("state", &NpcCar::state);
    type.Field("nowSpeed", &NpcCar::nowSpeed);
    type.Field("wheels", &NpcCar::wheels);
    type.Method("ChangeToRun", &NpcCar::ChangeToRun);
}

void NpcCar::Awake() { nowSpeed = speed; }

// Writes the kinematic flag only on a change, as Update calls this every frame. A body released to
// the physics is also woken, since a sleeping one would not react.
void NpcCar::SetDriven(bool driven) {
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) {
        if (body->isKinematic() != driven) body->set_isKinematic(driven);
        if (!driven) body->WakeUp();
    }
}

void NpcCar::Update() {
    if (state != NpcCarState::run) return;
    SetDriven(true);
    SplineNode* waypoint = target.get();
    if (!waypoint) return;  // no road left: the car stands where it is
    float dt = Time::deltaTime();
    Transform* t = transform();

    Vector3 toTarget = waypoint->transform()->position() - t->position();
    if (toTarget.sqrMagnitude() > 1e-8f) {
        // Turns by a share of the remaining difference: at dt 0.02 the blend is 0.04. The clamp
        // stops a long frame from overshooting.
        Vector3 forward = Vector3::Lerp(t->forward(), toTarget.normalized(), Mathf::Clamp01(2 * dt));
        if (forward.sqrMagnitude() > 1e-8f) t->set_forward(forward);
    }
    FollowGround(dt);
    t->Translate(Vector3(0, 0, nowSpeed * dt), Space::Self);

    // Measured after the move and without height, so a node above or below the road surface still
    // counts as reached within 6.
    Vector3 flat = waypoint->transform()->position() - t->position();
    flat.y = 0;
    if (flat.magnitude() < 6) NextWaypoint();

    // Speeds up gently but brakes hard: from 5 it stops in about 0.17 s at 30 per second, and
    // regains 5 in about 1.7 s at 3 per second.
    float desired = speed, rate = 3;
    if (Transform* origin = ray.get()) {
        if (Physics::Raycast(origin->position(), origin->forward(), rayDistance, barrierLayer)) {
            desired = 0;
            rate = 30;
        }
    }
    nowSpeed = Mathf::MoveTowards(nowSpeed, desired, rate * dt);

    for (auto& wheel : wheels)
        if (Transform* w = wheel.get()) w->Rotate(Vector3(nowSpeed * dt * 100, 0, 0), Space::Self);
}

// Sits the car on the surface below it: up along the hit normal, keeping its heading, blended in.
void NpcCar::FollowGround(float dt) {
    Transform* t = transform();
    RaycastHit hit;
    // The ray starts 10 above the car along its own up axis and is 20 long, so it finds ground
    // down to 10 below. On a miss the pose stays as it was.
    if (!Physics::Raycast(t->position() + t->up() * 10, -t->up(), &hit, 20, groundLayer)) return;
    float yaw = t->eulerAngles().y;
    Quaternion noted = t->rotation();
    // This rotation holds only the slope, so the yaw saved above is turned back in around the
    // tilted up axis. The position snaps to the ground at once, while the rotation is blended.
    t->set_rotation(Quaternion::FromToRotation(Vector3(0, 1, 0), hit.normal));
    t->set_position(hit.point);
    t->Rotate(Vector3(0, yaw, 0), Space::Self);
    Quaternion surface = t->rotation();
    t->set_rotation(noted);
    t->set_rotation(Quaternion::Lerp(noted, surface, 5 * dt));
}

// Needs a valid target, which Update has checked. A null next node or road choice makes the car
// stand still from the next frame.
void NpcCar::NextWaypoint() {
    SplineNode* waypoint = target.get();
    if (!waypoint->isLastPoint) {
        target = waypoint->nextNode;
        return;
    }
    auto* info = waypoint->gameObject()->GetComponent<TrafficPointInfo>();
    if (!info) {
        Log::Error("Road end \"" + waypoint->gameObject()->name() + "\" has no TrafficPointInfo", waypoint->gameObject());
        target = nullptr;
        return;
    }
    target = info->GetNextTarget();
}

void NpcCar::OnCollisionEnter(const Collision& collision) {
    // Further bumps while in hit are ignored, so they do not schedule a second ChangeToRun or
    // extend the wait.
    if (state != NpcCarState::run || !collision.rigidbody) return;
    state = NpcCarState::hit;
    nowSpeed = 0;
    SetDriven(false);
    Invoke("ChangeToRun", hitSleepTime);
}

void NpcCar::ChangeToRun() { state = NpcCarState::run; }

void NpcCar::OnTriggerExit(Collider* other) {
    if (other && other->gameObject()->name() == kPlayerVolumeName) Destroy(gameObject());
}
