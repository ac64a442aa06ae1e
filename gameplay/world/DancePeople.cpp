/*
 * Takes a passenger along a boarding path. WalkToTarget stores the points and sets walkToTarget;
 * Update then walks toward each point but the last, with ReachPoint advancing nowPoint and, on
 * arrival at the final index, turning the walk into a vertical climb. Near the top a fade calls
 * changeOver, which ends the walk and deactivates the object. The Play methods only start
 * animation states.
 */
#include "gameplay/world/DancePeople.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "framework/shell/FadeEffect.h"

using namespace engine;

PR_REGISTER(DancePeople) {
    type.Field("walkPoints", &DancePeople::walkPoints);
    type.Field("nowPoint", &DancePeople::nowPoint);
    type.Field("walkToTarget", &DancePeople::walkToTarget);
    type.Field("isMale", &DancePeople::isMale);
    type.Method("changeOver", &DancePeople::changeOver);
    type.Method("PlayIdle", &DancePeople::PlayIdle);
    type.Method("PlayClimb", &DancePeople::PlayClimb);
    type.Method("PlayHandUp", &DancePeople::PlayHandUp);
    type.Method("PlayRun", &DancePeople::PlayRun);
    type.Method("PlayWalk", &DancePeople::PlayWalk);
    type.Method("PlaySwim", &DancePeople::PlaySwim);
    type.Method("SetSpeed", &DancePeople::SetSpeed);
}

namespace {
// Drops height, so a point above or below the passenger affects neither distance nor heading.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }
}  // namespace

Animator* DancePeople::animator() {
    Animator* a = GetComponent<Animator>();
    return a ? a : GetComponentInChildren<Animator>();
}

void DancePeople::WalkToTarget(const std::vector<Handle<Transform>>& points) {
    walkPoints = points;
    walkToTarget = true;
    if (Animator* a = animator()) a->CrossFade("run", 0.1f);
}

// FadeEffect is given this method by name, so the registered name and the string in Update must
// match.
void DancePeople::changeOver() {
    walkToTarget = false;
    gameObject()->SetActive(false);
}

void DancePeople::Update() {
    if (!walkToTarget || walkPoints.empty()) return;
    const int last = static_cast<int>(walkPoints.size()) - 1;
    // A stored index of 5 on a three-point path becomes 2. The empty test above keeps `last` from
    // being -1, which would make the clamp's bounds invalid.
    nowPoint = std::clamp(nowPoint, 0, last);
    Transform* self = transform();
    Transform* point = walkPoints[nowPoint].get();
    if (!point) return;
    const float dt = Time::deltaTime();
    if (nowPoint != last) {
        Vector3 toPoint = Flat(point->position() - self->position());
        if (toPoint.magnitude() < kPassDistance) {
            ReachPoint();
            return;
        }
        Quaternion want = Quaternion::LookRotation(toPoint.normalized());
        self->set_rotation(Quaternion::RotateTowards(self->rotation(), want, kTurnSpeed * dt));
        // Steps along the current facing, not straight at the point, so the passenger walks a
        // curve while still turning.
        self->set_position(self->position() + self->forward() * (kWalkSpeed * dt));
        return;
    }
    // The climb changes position along `up` only; ReachPoint has already lined up x and z with the
    // top, without which the distance might never fall below kFadeDistance.
    self->set_position(self->position() + self->up() * (kClimbSpeed * dt));
    // Asked every frame: a fade already running ignores it, so a climb that meets another fade
    // fades out once that one is over.
    if ((point->position() - self->position()).magnitude() < kFadeDistance)
        FadeEffect::DoFade(0.5f, gameObject(), "changeOver", 0);
}

void DancePeople::ReachPoint() {
    const int last = static_cast<int>(walkPoints.size()) - 1;
    ++nowPoint;
    // On a four-point path, going to index 1 or 2 just continues the walk; index 3 sets up the
    // climb.
    if (nowPoint != last) return;
    Transform* self = transform();
    Transform* first = walkPoints[0].get();
    Transform* second = walkPoints.size() > 1 ? walkPoints[1].get() : nullptr;
    if (first && second) {
        // The climb faces along the first leg of the path, whatever way the passenger was walking.
        Vector3 leg = Flat(second->position() - first->position());
        // Two points in the same place give no direction, so the facing is kept.
        if (leg.magnitude() > 1e-5f) self->set_rotation(Quaternion::LookRotation(leg.normalized()));
    }
    if (Animator* a = animator()) a->Play("ClimbUp");
    // Moves under the top point but keeps the present height, from which the climb starts.
    if (Transform* top = walkPoints[last].get())
        self->set_position(Vector3(top->position().x, self->position().y, top->position().z));
}

void DancePeople::PlayAtRandomTime(const char* state) {
    // The random start, up to 0.9 of the clip, keeps people started together out of step.
    if (Animator* a = animator()) a->Play(state, -1, Random::Range(0.0f, 0.9f));
}
void DancePeople::PlayIdle() { PlayAtRandomTime("IdleStand"); }
void DancePeople::PlayClimb() { PlayAtRandomTime("ClimbUp"); }
void DancePeople::PlayHandUp() { PlayAtRandomTime("Gesture_Hand_up_look_around"); }
void DancePeople::PlayRun() { PlayAtRandomTime("run"); }
void DancePeople::PlayWalk() { PlayAtRandomTime("IdleWalk"); }
void DancePeople::PlaySwim() { PlayAtRandomTime("SwimIdle"); }
void DancePeople::SetSpeed() {
    if (Animator* a = animator()) a->set_speed(1);
}
