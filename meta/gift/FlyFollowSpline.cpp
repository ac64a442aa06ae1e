/*
 * Walks an object along a spline by distance, stepping in the one update phase that UpdateIn
 * selects. ReStart launches a coroutine that waits for the spline to be ready and puts the object
 * at InitialF; until then isMoving is false and holds Step back. Step carries the position in mTF
 * from tick to tick and ends the run near the end of the path.
 */
#include "meta/gift/FlyFollowSpline.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"

using namespace engine;

PR_REGISTER(FlyFollowSpline) {
    type.Field("needTransformPointFlag", &FlyFollowSpline::needTransformPointFlag);
    type.Field("Spline", &FlyFollowSpline::Spline);
    type.Field("Clamping", &FlyFollowSpline::Clamping);
    type.Field("InitialF", &FlyFollowSpline::InitialF);
    type.Field("Speed", &FlyFollowSpline::Speed);
    type.Field("Forward", &FlyFollowSpline::Forward);
    type.Field("UpdateIn", &FlyFollowSpline::UpdateIn);
    type.Field("overEvents", &FlyFollowSpline::overEvents);
    type.Method("ReStart", &FlyFollowSpline::ReStart);
}

void FlyFollowSpline::Start() { ReStart(); }

void FlyFollowSpline::ReStart() {
    // An earlier run may still be waiting for its spline; left alive, it would place the object a
    // second time.
    if (routine_) StopCoroutine(routine_);
    isMoving = false;
    routine_ = StartCoroutine(Run());
}

Routine FlyFollowSpline::Run() {
    mTF = InitialF;
    Speed = std::fabs(Speed);
    direction_ = Dir();
    engine::Spline* s = Spline.get();
    // With no spline isMoving is set all the same, and Step idles until one is assigned and ready.
    if (!s) {
        isMoving = true;
        co_return;
    }
    s->Refresh();
    while (!Spline || !Spline->ready()) co_await NextFrame();
    transform()->set_position(Spline->GetPosition(InitialF, Space()));
    isMoving = true;
}

void FlyFollowSpline::Update() {
    if (UpdateIn == UpdateMode::Update) Step(Time::deltaTime());
}
void FlyFollowSpline::LateUpdate() {
    if (UpdateIn == UpdateMode::LateUpdate) Step(Time::deltaTime());
}
void FlyFollowSpline::FixedUpdate() {
    if (UpdateIn == UpdateMode::FixedUpdate) Step(Time::fixedDeltaTime());
}

void FlyFollowSpline::Step(float dt) {
    engine::Spline* s = Spline.get();
    if (!isMoving || !s || !s->ready()) return;
    // mTF is relative while Speed is a length per second, so the position becomes a distance for
    // the step and is converted back after it. Speed 100 over 0.02 s asks for 2 units.
    const float distance = s->Travel(s->RelativeToDistance(mTF), Speed * dt * static_cast<float>(direction_), Clamping,
                                     direction_);
    mTF = s->DistanceToRelative(distance);
    targetPos = s->GetPosition(mTF, Space());
    targetTan = s->GetTangent(mTF, Space());
    targetUp = s->GetUp(mTF, Space());
    transform()->set_position(targetPos);
    if (mTF >= kEnd) {
        // Cleared before the event: a listener may call ReStart, and clearing afterwards could
        // stop the new run.
        isMoving = false;
        overEvents.Invoke();
    }
}
